// Skia's one-time initialisation, seen from a whole process.

#include <gtest/gtest.h>

#include <string>

#include "paths/BuildPaths.h"
#include "process/ChildProcess.h"

namespace {

using harlix::testing::occurrences;
using harlix::testing::runProcess;

TEST(SkiaInitialisation, TwiceMakesTheLibraryAndResolvesJniOnceAndRecordsTheBackendTwice) {
    const auto result = runProcess({SKIA_JNI_PROBE, HARLIX_JAR, "2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(occurrences(result.out, "skia info] begin skia initialization\n"), 1) << result.out;
    EXPECT_EQ(occurrences(result.out, "skia info] skia Library initialized\n"), 1) << result.out;
    EXPECT_EQ(occurrences(result.out, "skia info] selected rendering backend: 2\n"), 2) << result.out;
    EXPECT_EQ(occurrences(result.out, " info] resolving Harlix Graphics JNI\n"), 1) << result.out;
    EXPECT_NE(result.out.find("system fonts: none\n"), std::string::npos) << result.out;
}

TEST(SkiaInitialisation, WithoutGpuTheContextIsDecidedOnceAsNone) {
    const auto result = runProcess({SKIA_JNI_PROBE, HARLIX_JAR, "0"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(occurrences(result.out, "skia info] about to create GPU context: 0\n"), 1) << result.out;
    EXPECT_EQ(occurrences(result.out, "skia info] GPU context created\n"), 1) << result.out;
    EXPECT_NE(result.out.find("context: none, the same\n"), std::string::npos) << result.out;
}

}  // namespace
