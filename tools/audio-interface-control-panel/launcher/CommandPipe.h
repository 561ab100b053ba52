#pragma once

#include <string>

#include "base/core/String.h"

// The launcher's named pipe, "launcher-pipe" in the application-support
// folder, which Java is told of. It is made for the user alone (mode 0600);
// one that an earlier run left is kept when it is a named pipe of the current
// user with that mode, and replaced by a new one when it is the user's with
// another mode (someone else may wait at it to write). Returns its path, or
// the empty string (Java is told of no pipe) when something else is in its
// place or it cannot be made, which is logged.
base::core::String makeCommandPipe(const std::string& applicationSupportFolder);

// Where the launcher's named pipe lies in the application-support folder.
std::string commandPipePath(const std::string& applicationSupportFolder);
