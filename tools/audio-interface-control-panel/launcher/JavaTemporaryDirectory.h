#pragma once

#include "base/core/String.h"

// Prepares Java's temporary folder: "harlix-", the user name and, for a
// test-bot run, "-" and the identifier, in the system's temporary folder
// (given with its trailing '/'). The folder is emptied at every start, so it
// must be the user's own: one that exists is used only when it is a real
// folder (not a link) of the current user, a new one is made, and either is
// left to the user alone (mode 0700); a user name or identifier that is not a
// plain name is refused. Returns the folder's native path, or the empty string when Java
// keeps its default temporary folder; problems are logged, never thrown.
base::core::String setupTempDir(const base::core::String& systemTemporaryDirectory,
                                const base::core::String& userName, const base::core::String& testBotId);

// The name of Java's temporary folder: "harlix-", the user name and, for a
// test-bot run, "-" and the identifier.
base::core::String temporaryDirectoryName(const base::core::String& userName,
                                          const base::core::String& testBotId);
