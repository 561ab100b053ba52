#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "base/core/Exceptions.h"
#include "base/core/System.h"
#include "base/core/tests/FailingFork.h"
#include "base/core/tests/StreamTestSupport.h"
#include "env/ScopedEnv.h"
#include "paths/BuildPaths.h"
#include "process/ChildProcess.h"

using namespace base::core;
using harlix::testing::ScopedEnv;

namespace {

struct EnvCase {
    const char* name;
    std::optional<std::string> value;
    bool found;
    String expected;
};

class EnvVarTest : public ::testing::TestWithParam<EnvCase> {};

TEST_P(EnvVarTest, LooksUpAndDecodes) {
    ScopedEnv env("HARLIX_TEST_VARIABLE", GetParam().value);
    bool found = !GetParam().found;
    EXPECT_EQ(getEnvVar("HARLIX_TEST_VARIABLE", &found), GetParam().expected);
    EXPECT_EQ(found, GetParam().found);
    EXPECT_EQ(getStringEnvVar("HARLIX_TEST_VARIABLE", "default"),
              GetParam().found ? GetParam().expected : "default");
}

const Char E_ACUTE[] = {0xE9};

INSTANTIATE_TEST_SUITE_P(Values, EnvVarTest,
                         ::testing::Values(EnvCase{"unset", std::nullopt, false, String::EMPTY},
                                           EnvCase{"empty", "", true, String::EMPTY},
                                           EnvCase{"ascii", "abc", true, "abc"},
                                           EnvCase{"utf8", "\xC3\xA9", true, String(E_ACUTE, 1)},
                                           // Undecodable text counts as unset, so that reading it while the
                                           // library loads cannot throw.
                                           EnvCase{"invalidUtf8", "\xFF", false, String::EMPTY}),
                         [](const auto& info) { return info.param.name; });

TEST(UserName, IsUserOrEmpty) {
    {
        ScopedEnv user("USER", std::nullopt);
        EXPECT_TRUE(getUserName().isEmpty());
    }
    ScopedEnv user("USER", "alice");
    EXPECT_EQ(getUserName(), "alice");
}

TEST(SystemError, DescribesErrno) {
    errno = ENOENT;
    EXPECT_EQ(getSystemError(), "No such file or directory");
}

struct ExitCase {
    const char* name;
    std::vector<String> args;
    int exitCode;
};

class ExecAndWaitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExecAndWaitTest, ReturnsTheExitCode) {
    EXPECT_EQ(execAndWait(GetParam().args), GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(Programs, ExecAndWaitTest,
                         ::testing::Values(ExitCase{"success", {"true"}, 0},
                                           ExitCase{"exitCode3", {"sh", "-c", "exit 3"}, 3},
                                           ExitCase{"searchedOnPath", {"sh", "-c", "exit 255"}, 255},
                                           ExitCase{"missingProgram", {"/nonexistent/program"}, 255}),
                         [](const auto& info) { return info.param.name; });

TEST(ExecAndWait, ChildEndedBySignalThrowsWithTheSignal) {
    try {
        execAndWait({"sh", "-c", "kill -9 $$"});
        FAIL() << "no exception";
    } catch (const ProcessException& e) {
        EXPECT_EQ(e.getMessage(), "Process terminated due to signal 9");
    }
}

// exec starts the program as a grandchild (see System.cpp): neither of the two
// forks may fail unnoticed.
TEST(Exec, AFailedForkOfTheCallerIsAnError) {
    failNextForkOnThisThread();
    try {
        exec({"true"});
        FAIL() << "no exception";
    } catch (const ProcessException& e) {
        EXPECT_EQ(e.getMessage(), "Error forking child process");
    }
}

TEST(Exec, AFailedForkOfTheIntermediateChildIsAnError) {
    const ForksFailInChildren noGrandchildren;
    try {
        exec({"true"});
        FAIL() << "no exception";
    } catch (const ProcessException& e) {
        EXPECT_EQ(e.getMessage(), "Error forking child process");
    }
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "the intermediate child is reaped";
}

TEST(Exec, LeavesNoChildBehind) {
    exec({"true"});
    exec({"/nonexistent/program"});
    // Both programs ran as grandchildren whose parents were already reaped.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(StandardOutput, TextWaitsForALineEndOrAFullBuffer) {
    getOut()->flush();
    base::core::testing::CapturedStream captured(std::cout);
    getOut()->writeString("abc");
    EXPECT_EQ(captured.text(), "");
    getOut()->writeLine("d");
    EXPECT_EQ(captured.text(), "abcd\n");

    const std::string block(1024, 'x');
    getOut()->writeString(block.c_str());
    EXPECT_EQ(captured.text(), "abcd\n" + block);
}

TEST(StandardOutput, BufferedTextIsWrittenAtExit) {
    harlix::testing::ProcessResult result =
            harlix::testing::runProcess({HARLIX_PROBE, "write-out", "unfinished"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "unfinished");
}

struct CrashCase {
    const char* name;
    int mode;
    int signal;
    const char* report;  // expected on standard error
};

class SimulateCrashTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(SimulateCrashTest, EndsTheProcess) {
    harlix::testing::ProcessResult result =
            harlix::testing::runProcess({HARLIX_PROBE, "crash", std::to_string(GetParam().mode)});
    EXPECT_EQ(result.signal, GetParam().signal);
    EXPECT_NE(result.err.find(GetParam().report), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
        Modes, SimulateCrashTest,
        ::testing::Values(CrashCase{"illegalState", 0, SIGSEGV,
                                    "Illegal state: simulate crash with illegal state"},
                          CrashCase{"abort", 1, SIGSEGV, "\nsimulate crash using abort\n"},
                          CrashCase{"segfault", 2, SIGSEGV, ""},
                          CrashCase{"uncaughtException", 3, SIGABRT, "ThisExceptionIsNeverCaught"},
                          CrashCase{"illegalInstruction", 4, SIGILL, ""},
                          CrashCase{"unknownMode", 5, SIGSEGV, "Unknown crash simulation mode"}),
        [](const auto& info) { return info.param.name; });

}  // namespace
