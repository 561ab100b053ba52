#pragma once

#include <string>
#include <vector>

#include "base/core/String.h"

// The options of the Java virtual machine and the arguments of Java main,
// made from what the launcher has found out, without looking anything up.

// How the executable runs: from the application bundle, or from a build tree
// (a developer's run, without a bundle identifier).
enum class LaunchLayout { BUNDLE, DEVELOPER };

// Where the Java side and its native parts are.
struct JavaLocations {
    LaunchLayout layout = LaunchLayout::BUNDLE;
    base::core::String classPath;
    base::core::String nativeLibraryPath;
    base::core::String sqliteLibraryPath;
    // The installation root in the bundle, the project root in a build tree.
    base::core::String root;
    // Each passed on only when not empty.
    base::core::String accessoriesDirectory;
    base::core::String executableDirectory;
    base::core::String factoryLibrary;
    base::core::String resourceLocation;
};

// The user's folders that the Java side works in.
struct UserDirectories {
    base::core::String library;
    base::core::String documents;
    base::core::String applicationSupport;
    base::core::String caches;
};

// The user's folders, in the library and documents folders that the system names.
UserDirectories userDirectoriesIn(const std::string& library, const std::string& documents);

struct JavaOptionInputs {
    JavaLocations locations;
    UserDirectories directories;
    // The value of HARLIX_DEBUG_PORT, empty when it is not set: [host:]port,
    // with a trailing "w" for a virtual machine that waits for the debugger.
    base::core::String debugPort;
    // The child's arguments, without the program path.
    std::vector<base::core::String> arguments;
    // The maker's application web service.
    base::core::String applicationServiceUrl;
    // The launcher's named pipe; empty when there is no application-support folder.
    base::core::String commandPipe;
    // Java's temporary folder; empty for Java's default.
    base::core::String temporaryDirectory;
};

// The options in the order the virtual machine gets them. A debug port of
// another form than [host:]digits[w] is logged as an error and adds no
// debugger agent: the value is pasted into the agent's option, where more
// options (",launch=...") would run a program.
std::vector<base::core::String> buildJavaOptions(const JavaOptionInputs& inputs);

// The arguments of Java main as UTF-16 units: the child's arguments without
// those meant for the launcher or the virtual machine ("--launch",
// "--asserts", and those beginning with "-psn", "-agentlib" or "-cp").
std::vector<std::u16string> javaMainArguments(const std::vector<base::core::String>& arguments);
