#include "tools/audio-interface-control-panel/launcher/JavaLocations.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text(const base::core::String& string) {
    return string.getStdString();
}

TEST(JavaLocations, BundleHoldsTheRuntimeTheArchivesAndTheLibraries) {
    const LaunchLocations locations = bundleLocations("/A/P.app", "/A/P.app/Contents/PlugIns");
    const JavaLocations& java = locations.java;

    EXPECT_EQ(locations.javaHome, "/A/P.app/Contents/PlugIns/JavaVM-x64.bundle/Contents/Home");
    EXPECT_EQ(java.layout, LaunchLayout::BUNDLE);
    EXPECT_EQ(text(java.classPath),
              "/A/P.app/Contents/Java/harlix.jar:/A/P.app/Contents/Frameworks/cp:/A/P.app/Contents/Java/"
              "libs.jar");
    EXPECT_EQ(text(java.nativeLibraryPath), "/A/P.app/Contents/Frameworks");
    EXPECT_EQ(text(java.sqliteLibraryPath), "/A/P.app/Contents/Frameworks");
    EXPECT_EQ(text(java.root), "/A/P.app");
    EXPECT_EQ(text(java.accessoriesDirectory), "/A/P.app/Contents/MacOS");
    EXPECT_EQ(text(java.executableDirectory), "/A/P.app/Contents/MacOS");
    EXPECT_EQ(text(java.factoryLibrary), "/A/P.app/Contents/Resources/Library");
    EXPECT_EQ(text(java.resourceLocation), "/A/P.app/Contents/Resources");
}

TEST(JavaLocations, DeveloperRunFindsEverythingFromTheBuildFolder) {
    const LaunchLocations locations = developerLocations("/src/tools/panel/build/Debug", std::nullopt);
    const JavaLocations& java = locations.java;

    EXPECT_EQ(locations.javaHome, "/src/target/dependencies/macos-arm64/java/jdk-21.0.3.jdk/Contents/Home");
    EXPECT_EQ(java.layout, LaunchLayout::DEVELOPER);
    EXPECT_EQ(text(java.root), "/src");
    EXPECT_EQ(text(java.classPath),
              "/src/trundo/app/gui/main-app/target/libs/libs-shaded.jar:"
              "/src/trundo/app/gui/main-app/target/libs/harlix-shaded.jar:"
              "/src/trundo/app/gui/main-app/target/libs/trundo-main-app.jar");
    EXPECT_EQ(text(java.nativeLibraryPath), "/src/tools/panel/lib/Debug");
    EXPECT_EQ(text(java.sqliteLibraryPath),
              "/src/trundo/installer/build/tmp/expandedArchives/"
              "sqlite-jdbc-3.36.0.1.jar_934b5e092cbe63ec20f8d4df5498a020/org/sqlite/native/Mac/aarch64");
    EXPECT_EQ(text(java.accessoriesDirectory), "");
    EXPECT_EQ(text(java.executableDirectory), "/src/tools/panel/build/Debug");
    EXPECT_EQ(text(java.factoryLibrary), "../app/library/content/resources/library");
    EXPECT_EQ(text(java.resourceLocation),
              "src/main/distribution/resources;../app/gui/resources/resources;../../gui-toolkit/resources/"
              "resources");
}

TEST(JavaLocations, DeveloperClassPathFromTheEnvironmentReplacesTheBuildsArchives) {
    EXPECT_EQ(text(developerLocations("/src/a/b/c/d", std::string("/x.jar:/y.jar")).java.classPath),
              "/x.jar:/y.jar");
    EXPECT_EQ(text(developerLocations("/src/a/b/c/d", std::string()).java.classPath), "");
}

TEST(JavaLocations, WorkingDirectoryIsTheBundlesChoiceOrTheHomeFolder) {
    EXPECT_EQ(bundleWorkingDirectory(std::nullopt, "/A/P.app", "/home/u"), "/home/u");
    EXPECT_EQ(bundleWorkingDirectory(std::string("$APP_ROOT/Contents/$APP_ROOT"), "/A/$APP_ROOT.app",
                                     "/home/u"),
              "/A/$APP_ROOT.app/Contents//A/$APP_ROOT.app");
    EXPECT_EQ(bundleWorkingDirectory(std::string("/fixed"), "/A/P.app", "/home/u"), "/fixed");
}

}  // namespace
