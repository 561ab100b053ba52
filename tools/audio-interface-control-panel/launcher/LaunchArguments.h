#pragma once

#include "base/core/NoDestructor.h"
#include "base/core/String.h"

// The command-line arguments that choose what the executable does.

// Marks the process that the parent started: it runs in child mode.
extern const base::core::NoDestructor<base::core::String> PERFORM_LAUNCH_ARG;

// Whether "--test-runner", "--run-tests" or PERFORM_LAUNCH_ARG is among the
// arguments, the program path included: such a process runs in child mode.
bool isChildModeRequested(int argc, char** argv);

// Whether the argument marks a run of the tests: "--test-bot",
// "--test-runner" or "--run-tests".
bool isTestRunArgument(const base::core::String& argument);

// The argument after the first "--test-bot" (the program path is searched
// too), or the empty string when there is none.
base::core::String getTestBotId(int argc, char** argv);

// Whether name, put into a path, stays one entry of its folder (or adds
// nothing, when empty): it holds no '/' and is neither "." nor "..".
bool isPlainName(const base::core::String& name);
