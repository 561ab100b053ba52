#include "tools/audio-interface-control-panel/launcher/JavaLocations.h"

#include <filesystem>

namespace {

const char* const DEVELOPER_JAVA_HOME = "/target/dependencies/macos-arm64/java/jdk-21.0.3.jdk/Contents/Home";
const char* const DEVELOPER_ARCHIVES = "/trundo/app/gui/main-app/target/libs/";
const char* const DEVELOPER_SQLITE_LIBRARIES =
        "/trundo/installer/build/tmp/expandedArchives/"
        "sqlite-jdbc-3.36.0.1.jar_934b5e092cbe63ec20f8d4df5498a020/org/sqlite/native/Mac/aarch64";

// The path without "." and resolvable ".." entries, doubled or trailing slashes.
std::string standardized(const std::string& path) {
    std::string result = std::filesystem::path(path).lexically_normal().string();
    if (result.size() > 1 && result.back() == '/') {
        result.pop_back();
    }
    return result;
}

base::core::String text(const std::string& utf8) {
    return base::core::String(utf8.c_str());
}

}  // namespace

LaunchLocations bundleLocations(const std::string& bundlePath, const std::string& builtInPlugInsPath) {
    const std::string contents = bundlePath + "/Contents";
    const std::string java = contents + "/Java";
    const std::string frameworks = contents + "/Frameworks";
    LaunchLocations locations;
    locations.javaHome = builtInPlugInsPath + "/JavaVM-x64.bundle/Contents/Home";
    locations.java.layout = LaunchLayout::BUNDLE;
    locations.java.classPath = text(java + "/harlix.jar:" + frameworks + "/cp:" + java + "/libs.jar");
    locations.java.nativeLibraryPath = text(frameworks);
    locations.java.sqliteLibraryPath = text(frameworks);
    locations.java.root = text(bundlePath);
    locations.java.accessoriesDirectory = text(contents + "/MacOS");
    locations.java.executableDirectory = text(contents + "/MacOS");
    locations.java.factoryLibrary = text(contents + "/Resources/Library");
    locations.java.resourceLocation = text(contents + "/Resources");
    return locations;
}

LaunchLocations developerLocations(const std::string& executableDirectory,
                                   const std::optional<std::string>& classPath) {
    const std::string projectRoot = standardized(executableDirectory + "/../../../../");
    const std::string archives = projectRoot + DEVELOPER_ARCHIVES;
    const std::string buildName = executableDirectory.substr(executableDirectory.rfind('/') + 1);
    LaunchLocations locations;
    locations.javaHome = standardized(projectRoot + DEVELOPER_JAVA_HOME);
    locations.java.layout = LaunchLayout::DEVELOPER;
    locations.java.classPath =
            text(classPath.value_or(archives + "libs-shaded.jar:" + archives +
                                    "harlix-shaded.jar:" + archives + "trundo-main-app.jar"));
    locations.java.nativeLibraryPath =
            text(standardized(executableDirectory + "/../../lib/" + buildName + "/"));
    locations.java.sqliteLibraryPath = text(standardized(projectRoot + DEVELOPER_SQLITE_LIBRARIES));
    locations.java.root = text(projectRoot);
    locations.java.executableDirectory = text(executableDirectory);
    locations.java.factoryLibrary = "../app/library/content/resources/library";
    locations.java.resourceLocation =
            "src/main/distribution/resources;../app/gui/resources/resources;../../gui-toolkit/resources/"
            "resources";
    return locations;
}

std::string bundleWorkingDirectory(const std::optional<std::string>& workingDirectoryValue,
                                   const std::string& bundlePath, const std::string& homeDirectory) {
    if (!workingDirectoryValue) {
        return homeDirectory;
    }
    static const std::string APP_ROOT = "$APP_ROOT";
    std::string directory = *workingDirectoryValue;
    for (std::size_t at = directory.find(APP_ROOT); at != std::string::npos;
         at = directory.find(APP_ROOT, at + bundlePath.size())) {
        directory.replace(at, APP_ROOT.size(), bundlePath);
    }
    return directory;
}
