#pragma once

#include <Foundation/Foundation.h>

// What child mode checks and sets up before anything else.

// The oldest macOS the control panel runs on.
inline constexpr ns::NSOperatingSystemVersion MIN_OS_VERSION = {10, 15, 0};

// The soft limit of open files that child mode sets.
inline constexpr unsigned long OPEN_FILES_LIMIT = 10240;

// Whether the process runs translated on a processor of another family, when
// a native build exists for it.
bool isRunningTranslated();

// Sets the soft limit of open files to OPEN_FILES_LIMIT, keeping the hard
// limit; failures are ignored (a hard limit below it makes the change fail).
void raiseOpenFilesLimit();

// The application-support folder, Harlix/<application name> in the user's
// Application Support folder, made with its parents; retained for the
// caller, or nil when there is no such folder and it cannot be made (logged
// as an error with the folder and the reason).
ns::NSURL* createApplicationSupportFolder();
