#pragma once

#include <optional>
#include <string>

#include "tools/audio-interface-control-panel/launcher/JavaOptions.h"

// Where the launcher finds the Java runtime, and the locations it tells Java,
// in the two layouts it runs in.
struct LaunchLocations {
    std::string javaHome;
    JavaLocations java;
};

// The application bundle at bundlePath, with its built-in plug-ins folder.
LaunchLocations bundleLocations(const std::string& bundlePath, const std::string& builtInPlugInsPath);

// A developer's run from a build tree of the sources: everything is found
// from the executable's folder; classPath, when given (JAVA_CLASSPATH), replaces
// the archives of the build.
LaunchLocations developerLocations(const std::string& executableDirectory,
                                   const std::optional<std::string>& classPath);

// The working folder of a run from the bundle: the bundle's WorkingDirectory
// value with every "$APP_ROOT" replaced by the bundle's path, or the home
// folder when the bundle names none.
std::string bundleWorkingDirectory(const std::optional<std::string>& workingDirectoryValue,
                                   const std::string& bundlePath, const std::string& homeDirectory);
