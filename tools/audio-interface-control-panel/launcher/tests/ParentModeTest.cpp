#include "tools/audio-interface-control-panel/launcher/ParentMode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "env/ScopedEnv.h"

using harlix::testing::ScopedEnv;

namespace {

struct LogDirectoryCase {
    const char* name;
    const char* testBotId;
    std::optional<std::string> testLogDirectory;  // HXTEST_LOG_DIR
    const char* expected;                         // the path's text
};

class LogDirectoryTest : public ::testing::TestWithParam<LogDirectoryCase> {};

TEST_P(LogDirectoryTest, DependsOnTheTestBotIdAndTheTestLogFolder) {
    ScopedEnv home("HOME", "/home/tester");
    ScopedEnv testLogDirectory("HXTEST_LOG_DIR", GetParam().testLogDirectory);
    EXPECT_EQ(getDefaultLogDirectory(GetParam().testBotId).getText(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
        Runs, LogDirectoryTest,
        ::testing::Values(LogDirectoryCase{"user", "", std::nullopt, "home/tester/Library/Logs/Harlix"},
                          LogDirectoryCase{"userWithTestLogFolder", "", "/logs",
                                           "home/tester/Library/Logs/Harlix"},
                          LogDirectoryCase{"testBot", "7", std::nullopt, "home/tester/Library/Logs/Harlix7"},
                          LogDirectoryCase{"testBotWithTestLogFolder", "7", "/var/logs/", "var/logs/7"},
                          LogDirectoryCase{"testBotWithEmptyTestLogFolder", "7", "",
                                           "home/tester/Library/Logs/Harlix7"},
                          LogDirectoryCase{"testBotWithBlankTestLogFolder", "7", " \t",
                                           "home/tester/Library/Logs/Harlix7"}),
        [](const auto& info) { return info.param.name; });

struct ExitCase {
    const char* name;
    int waitStatus;
    int exitStatus;
};

class ParentExitStatusTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ParentExitStatusTest, PassesOnHowTheChildEnded) {
    EXPECT_EQ(parentExitStatus(GetParam().waitStatus), GetParam().exitStatus);
}

// Wait statuses: the exit code in bits 8 to 15; or the signal in the low seven
// bits, with 0x80 when a core file was written.
INSTANTIATE_TEST_SUITE_P(WaitStatuses, ParentExitStatusTest,
                         ::testing::Values(ExitCase{"exit0", 0x0000, 0}, ExitCase{"exit3", 0x0300, 3},
                                           ExitCase{"exit255", 0xff00, 255}, ExitCase{"killed", 0x0009, 9},
                                           ExitCase{"segfaultWithCore", 0x008b, 139},
                                           ExitCase{"waitFailed", -1, 255}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
