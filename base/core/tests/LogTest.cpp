#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/core/Log.h"
#include "paths/BuildPaths.h"
#include "process/ChildProcess.h"

using namespace base::core;
using harlix::testing::runProcess;

namespace {

std::tm localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

struct LineCase {
    const char* name;
    int milliseconds;
    const char* category;
    int severity;
    bool inTerminal;
    const char* expected;
};

class LogLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LogLineTest, Format) {
    StringBuilder line;
    formatLogLine(line, localTime(2025, 3, 7, 9, 5, 3), GetParam().milliseconds, GetParam().category,
                  static_cast<LogSeverity>(GetParam().severity), "the message", GetParam().inTerminal);
    EXPECT_EQ(String(line).getStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, LogLineTest,
                         ::testing::Values(LineCase{"noLeadingZerosButInMilliseconds", 7, "", 3, false,
                                                    "[2025-3-7 9:5:3.007 warning] the message"},
                                           LineCase{"threeDigitMilliseconds", 42, "", 2, false,
                                                    "[2025-3-7 9:5:3.042 info] the message"},
                                           LineCase{"category", 0, "Skia", 4, false,
                                                    "[2025-3-7 9:5:3.000 Skia error] the message"},
                                           LineCase{"blankCategoryLeftOut", 999, " \t", 0, false,
                                                    "[2025-3-7 9:5:3.999 debug] the message"},
                                           LineCase{"unknownSeverity", 0, "", 7, false,
                                                    "[2025-3-7 9:5:3.000 ???] the message"},
                                           LineCase{"terminalError", 0, "", 4, true,
                                                    "\x1b[31m[2025-3-7 9:5:3.000 error] the message\x1b[0m"},
                                           LineCase{"terminalTrace", 0, "", 1, true,
                                                    "\x1b[36m[2025-3-7 9:5:3.000 trace] the message\x1b[0m"},
                                           LineCase{"terminalInfoPlain", 0, "", 2, true,
                                                    "\x1b[0m[2025-3-7 9:5:3.000 info] the message\x1b[0m"},
                                           LineCase{"terminalFatal", 0, "", 6, true,
                                                    "\x1b[35m[2025-3-7 9:5:3.000 fatal] the message\x1b[0m"}),
                         [](const auto& info) { return info.param.name; });

// "[y-m-d h:m:s.mmm severity] " and the message, one line.
bool isLogLineOf(const std::string& out, const std::string& message) {
    int fields[6];
    char milliseconds[4] = {};
    char severity[16] = {};
    int consumed = 0;
    int matched =
            std::sscanf(out.c_str(), "[%d-%d-%d %d:%d:%d.%3[0-9] %15[a-z?]] %n", &fields[0], &fields[1],
                        &fields[2], &fields[3], &fields[4], &fields[5], milliseconds, severity, &consumed);
    return matched == 8 && std::string(milliseconds).size() == 3 && out.substr(consumed) == message + "\n";
}

struct FilterCase {
    const char* name;
    const char* logLevel;  // null: unset
    int severity;
    const char* message;
    bool written;
};

class LogFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(LogFilterTest, WritesOnlyFromTheChosenSeverityOn) {
    const FilterCase& row = GetParam();
    std::string environment = row.logLevel != nullptr ? std::string("logLevel=") + row.logLevel : "logLevel";
    harlix::testing::ProcessResult result =
            runProcess({HARLIX_PROBE, "log", std::to_string(row.severity), row.message}, {environment});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    if (row.written) {
        EXPECT_TRUE(isLogLineOf(result.out, row.message)) << result.out;
    } else {
        EXPECT_EQ(result.out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Severities, LogFilterTest,
                         ::testing::Values(FilterCase{"unsetDropsTrace", nullptr, 1, "m", false},
                                           FilterCase{"unsetWritesInfo", nullptr, 2, "m", true},
                                           FilterCase{"emptyIsInfo", "", 1, "m", false},
                                           FilterCase{"blankIsInfo", " \t", 2, "m", true},
                                           FilterCase{"debugLetsTraceThrough", "debug", 1, "m", true},
                                           FilterCase{"upperCaseMatches", "WARNING", 2, "m", false},
                                           FilterCase{"mixedCaseMatches", "Warning", 3, "m", true},
                                           FilterCase{"unknownNameIsInfo", "verbose", 1, "m", false},
                                           FilterCase{"leadingSpaceIsNoName", " warning", 2, "m", true},
                                           FilterCase{"undecodableIsInfo", "\xFF", 2, "m", true},
                                           FilterCase{"fatalOnly", "fatal", 5, "m", false},
                                           FilterCase{"aboveFatalAlwaysWritten", "fatal", 7, "m", true},
                                           FilterCase{"negativeNeverWritten", "debug", -1, "m", false},
                                           FilterCase{"blankMessageNeverWritten", "debug", 6, " \t\r\n",
                                                      false}),
                         [](const auto& info) { return info.param.name; });

TEST(LogOutput, ColouredOnATerminalOnly) {
    std::string onTerminal =
            harlix::testing::runInTerminal({HARLIX_PROBE, "log", "4", "to a terminal"}, {"logLevel"});
    EXPECT_EQ(onTerminal.rfind("\x1b[31m[", 0), 0u) << onTerminal;
    EXPECT_NE(onTerminal.find(" error] to a terminal\x1b[0m\r\n"), std::string::npos) << onTerminal;

    harlix::testing::ProcessResult toPipe = runProcess({HARLIX_PROBE, "log", "4", "to a pipe"}, {"logLevel"});
    EXPECT_EQ(toPipe.out.find('\x1b'), std::string::npos) << toPipe.out;
}

}  // namespace
