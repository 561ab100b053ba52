#pragma once

#include "base/core/FilePath.h"
#include "base/core/String.h"

// Parent mode: the process the user starts. It keeps the previous run's log
// as a backup, starts the executable again in child mode with a fresh log
// file as its standard output and error, and ends as the child ended.

// The log folder: for a test-bot run, the folder named by HXTEST_LOG_DIR when
// that is not blank, with the identifier as a sub-folder; otherwise
// Library/Logs/Harlix in the home folder, the identifier appended to its name.
base::core::FilePath getDefaultLogDirectory(const base::core::String& testBotId);

// The whole of parent mode; returns the process's exit status.
int runParentMode(int argc, char** argv);

// The parent's exit status for how the child ended: its exit code; the
// signal that ended it, plus 128 when a core file was written; 255 when it
// could not be waited for (a wait status of -1).
int parentExitStatus(int waitStatus);
