#include "base/core/ChildProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FileTestSupport.h"
#include "env/ScopedEnv.h"

using namespace base::core;
using harlix::testing::InTemporaryDirectory;
using harlix::testing::linesOf;
using harlix::testing::ScopedEnv;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Launches the child and waits for it while this process's standard output
// is captured: the parent's log lines, and the child's until it redirects.
struct ChildRun {
    int processId;
    int waitStatus;
    std::string output;
};

ChildRun runChild(ChildProcess& child, const std::vector<String>& args,
                  const Environment* environment = nullptr) {
    ::testing::internal::CaptureStdout();
    child.launch(args, environment);
    const int processId = child.getProcessId();
    const int waitStatus = child.waitForExit();
    return {processId, waitStatus, ::testing::internal::GetCapturedStdout()};
}

struct RunCase {
    const char* name;
    std::vector<String> args;
    std::optional<Environment> environment;
    int waitStatus;
    int loggedExitCode;        // in the "exited with error code" line; 0: no such line
    const char* loggedSignal;  // after "was ended by signal "; nullptr: no such line
};

class ChildProcessRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(ChildProcessRunTest, EndsWithTheWaitStatus) {
    ScopedEnv inherited("HARLIX_INHERITED", "5");
    const RunCase& c = GetParam();
    ChildProcess child;
    const ChildRun run = runChild(child, c.args, c.environment ? &*c.environment : nullptr);
    EXPECT_EQ(run.waitStatus, c.waitStatus);
    const std::string line =
            "Child process with PID " + std::to_string(run.processId) + " exited with error code: ";
    if (c.loggedExitCode == 0) {
        EXPECT_THAT(run.output, Not(HasSubstr(line)));
    } else {
        EXPECT_THAT(run.output, HasSubstr("error] " + line + std::to_string(c.loggedExitCode) + "\n"));
    }
    const std::string signalLine =
            "Child process with PID " + std::to_string(run.processId) + " was ended by signal ";
    if (c.loggedSignal == nullptr) {
        EXPECT_THAT(run.output, Not(HasSubstr(signalLine)));
    } else {
        EXPECT_THAT(run.output, HasSubstr("error] " + signalLine + c.loggedSignal + "\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(
        Programs, ChildProcessRunTest,
        ::testing::Values(
                RunCase{"exitsWith0", {"true"}, std::nullopt, 0, 0, nullptr},
                RunCase{"exitsWith3", {"sh", "-c", "exit 3"}, std::nullopt, 3 << 8, 3, nullptr},
                RunCase{"killedBySignal", {"sh", "-c", "kill -9 $$"}, std::nullopt, SIGKILL, 0, "9: Killed"},
                // A truncated library read through a mapping, for one; no core file.
                RunCase{"busError",
                        {"sh", "-c", "ulimit -c 0; kill -s BUS $$"},
                        std::nullopt,
                        SIGBUS,
                        0,
                        "7: Bus error"},
                RunCase{"missingProgram", {"/nonexistent/program"}, std::nullopt, 255 << 8, 255, nullptr},
                RunCase{"inheritsTheEnvironment",
                        {"sh", "-c", "exit $HARLIX_INHERITED"},
                        std::nullopt,
                        5 << 8,
                        5,
                        nullptr},
                RunCase{"getsTheGivenEnvironment",
                        {"/bin/sh", "-c", "exit $HARLIX_INHERITED"},
                        Environment{{"HARLIX_INHERITED", "6"}},
                        6 << 8,
                        6,
                        nullptr},
                RunCase{"getsNothingElse",
                        {"/bin/sh", "-c", "exit ${HARLIX_INHERITED:-4}"},
                        Environment{},
                        4 << 8,
                        4,
                        nullptr},
                // With an environment there is no search path to look the name up on.
                RunCase{"notSearchedWithAnEnvironment",
                        {"sh", "-c", "exit 0"},
                        Environment{},
                        255 << 8,
                        255,
                        nullptr}),
        [](const auto& info) { return info.param.name; });

TEST(ChildProcessLaunch, AnnouncesTheProcessAndItsId) {
    ChildProcess child;
    const ChildRun run = runChild(child, {"sh", "-c", "exit 0"});
    EXPECT_THAT(run.output, HasSubstr("info] About to start the following process:  sh -c exit 0\n"));
    EXPECT_THAT(run.output,
                HasSubstr("info] Child process launched with PID " + std::to_string(run.processId) + "\n"));
}

TEST(ChildProcessLaunch, RefusesASecondChildWhileOneIsRecorded) {
    ChildProcess child;
    child.launch({"sleep", "1000"}, nullptr);
    const int first = child.getProcessId();
    EXPECT_EQ(harlix::testing::ioErrorOf([&] { child.launch({"true"}, nullptr); }),
              "Could not launch process: child process with PID " + std::to_string(first) +
                      " has not been waited for");
    EXPECT_EQ(child.getProcessId(), first);
}

TEST(ChildProcessWait, ReturnsTheSameResultAgainWithoutAChild) {
    ChildProcess child;
    EXPECT_EQ(child.waitForExit(), 0);
    EXPECT_EQ(runChild(child, {"sh", "-c", "exit 3"}).waitStatus, 3 << 8);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(child.waitForExit(), 3 << 8);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

void ignoreSignal(int) {}

// SIGUSR1 without SA_RESTART, so that it interrupts waitpid, while the object lives.
class InterruptingSignal {
public:
    InterruptingSignal() {
        struct sigaction action{};
        action.sa_handler = ignoreSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGUSR1, &action, &mPrevious);
    }
    ~InterruptingSignal() { sigaction(SIGUSR1, &mPrevious, nullptr); }

private:
    struct sigaction mPrevious{};
};

TEST(ChildProcessWait, GoesOnWaitingWhenASignalInterruptsIt) {
    InterruptingSignal signal;
    ChildProcess child;
    child.launch({"sleep", "0.5"}, nullptr);
    std::atomic<bool> waited{false};
    const pthread_t waiter = pthread_self();
    std::thread interrupter([&] {
        while (!waited) {
            pthread_kill(waiter, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const int status = child.waitForExit();
    waited = true;
    interrupter.join();
    EXPECT_EQ(status, 0);
}

TEST(ChildProcessDestructor, KillsAndReapsARunningChild) {
    int processId = -1;
    {
        ChildProcess child;
        child.launch({"sleep", "1000"}, nullptr);
        processId = child.getProcessId();
    }
    EXPECT_EQ(kill(processId, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

class ChildProcessRedirectTest : public InTemporaryDirectory<> {};

TEST_F(ChildProcessRedirectTest, BothStreamsShareOneFileInNewDirectories) {
    const std::string log = native("logs/run/child.log");
    ChildProcess child;
    child.redirectStdOut(log.c_str());
    child.redirectStdErr(log.c_str());
    const ChildRun run = runChild(child, {"sh", "-c", "echo out; echo err >&2"});
    EXPECT_EQ(run.waitStatus, 0);
    const std::vector<std::string> lines = linesOf(harlix::testing::readFile(log));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[0], EndsWith(" info] stdout successfully redirected"));
    EXPECT_THAT(lines[1], EndsWith(" info] stderr successfully redirected"));
    EXPECT_EQ(lines[2], "out");
    EXPECT_EQ(lines[3], "err");
    EXPECT_THAT(run.output, HasSubstr("info] Redirecting stdout to " + log + "\n"));
    EXPECT_THAT(run.output, Not(HasSubstr("Redirecting stderr")));
}

// What a child that echoed "out" and "err" left in the files its streams went
// to: the redirections' log lines and "out" in stdout's, "err" alone in stderr's.
void expectEachStreamInItsOwnFile(const std::string& out, const std::string& err) {
    const std::vector<std::string> outLines = linesOf(harlix::testing::readFile(out));
    ASSERT_EQ(outLines.size(), 3u);
    EXPECT_THAT(outLines[0], EndsWith(" info] stdout successfully redirected"));
    EXPECT_THAT(outLines[1], EndsWith(" info] stderr successfully redirected"));
    EXPECT_EQ(outLines[2], "out");
    EXPECT_EQ(harlix::testing::readFile(err), "err\n");
}

TEST_F(ChildProcessRedirectTest, EachStreamToItsOwnFile) {
    const std::string out = native("out/child.log");
    const std::string err = native("err/child.log");
    ChildProcess child;
    child.redirectStdOut(out.c_str());
    child.redirectStdErr(err.c_str());
    const ChildRun run = runChild(child, {"sh", "-c", "echo out; echo err >&2"});
    EXPECT_EQ(run.waitStatus, 0);
    expectEachStreamInItsOwnFile(out, err);
    EXPECT_THAT(run.output, HasSubstr("info] Redirecting stdout to " + out + "\n"));
    EXPECT_THAT(run.output, HasSubstr("info] Redirecting stderr to " + err + "\n"));
}

struct ClosedStreamsCase {
    const char* name;
    std::vector<int> closed;  // the parent's standard descriptors closed before the launch
};

class ChildProcessClosedStreamsTest
    : public InTemporaryDirectory<::testing::TestWithParam<ClosedStreamsCase>> {};

// A file the child opens lands on the lowest free descriptor: with the
// parent's standard input and output closed, on 0 and 1, the very
// descriptors the two streams are installed on.
TEST_P(ChildProcessClosedStreamsTest, EachStreamStillGoesToItsOwnFile) {
    const std::string out = native("out.log");
    const std::string err = native("err.log");
    // Forked as it is: the child writes into this test's directory.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
            {
                for (int descriptor : GetParam().closed) {
                    ::close(descriptor);
                }
                ChildProcess child;
                child.redirectStdOut(out.c_str());
                child.redirectStdErr(err.c_str());
                child.launch({"sh", "-c", "echo out; echo err >&2"}, nullptr);
                std::_Exit(child.waitForExit() == 0 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");

    expectEachStreamInItsOwnFile(out, err);
}

INSTANTIATE_TEST_SUITE_P(Parent, ChildProcessClosedStreamsTest,
                         ::testing::Values(ClosedStreamsCase{"withoutStandardInput", {0}},
                                           ClosedStreamsCase{"withoutStandardOutput", {1}},
                                           ClosedStreamsCase{"withoutStandardInputAndOutput", {0, 1}},
                                           ClosedStreamsCase{"withoutAnyStream", {0, 1, 2}}),
                         [](const auto& info) { return info.param.name; });

// The launcher's log of an earlier run stays in place when it cannot be moved
// away: the new run's log must not end in the rest of the old one.
TEST_F(ChildProcessRedirectTest, AnExistingFileIsEmptiedFirst) {
    const std::string log = native("child.log");
    std::string earlierRun;
    for (int line = 0; line < 20; ++line) {
        earlierRun += "an earlier run's line\n";
    }
    harlix::testing::writeFile(log, earlierRun);
    ChildProcess child;
    child.redirectStdOut(log.c_str());
    child.redirectStdErr(log.c_str());
    EXPECT_EQ(runChild(child, {"sh", "-c", "echo out"}).waitStatus, 0);
    const std::vector<std::string> lines = linesOf(harlix::testing::readFile(log));
    EXPECT_THAT(lines, ::testing::ElementsAre(EndsWith(" info] stdout successfully redirected"),
                                              EndsWith(" info] stderr successfully redirected"), "out"));
}

TEST_F(ChildProcessRedirectTest, GivenEnvironmentIsTheWholeOneInOrder) {
    const std::string out = native("env.log");
    ChildProcess child;
    child.redirectStdOut(out.c_str());
    const Environment environment{{"B", "x y"}, {"A", "1"}};
    EXPECT_EQ(runChild(child, {"/usr/bin/env"}, &environment).waitStatus, 0);
    const std::vector<std::string> lines = linesOf(harlix::testing::readFile(out));
    EXPECT_THAT(lines, ::testing::ElementsAre(EndsWith("stdout successfully redirected"), "B=x y", "A=1"));
}

struct RedirectFailureCase {
    const char* name;
    const char* stdOut;  // relative to the test's directory; "" for none
    const char* stdErr;
    const char* message;  // DIR stands for the test's directory
};

class ChildProcessRedirectFailureTest
    : public InTemporaryDirectory<::testing::TestWithParam<RedirectFailureCase>> {
protected:
    std::string inDirectory(const char* relative) const { return *relative == '\0' ? "" : native(relative); }
};

TEST_P(ChildProcessRedirectFailureTest, EndsTheChildWith1) {
    const RedirectFailureCase& c = GetParam();
    harlix::testing::writeFile(native("file"), "");
    ASSERT_EQ(mkdir(native("directory").c_str(), 0700), 0);
    ChildProcess child;
    child.redirectStdOut(inDirectory(c.stdOut).c_str());
    child.redirectStdErr(inDirectory(c.stdErr).c_str());
    const ChildRun run = runChild(child, {"true"});
    EXPECT_EQ(run.waitStatus, 1 << 8);
    std::string message = c.message;
    for (size_t at = message.find("DIR"); at != std::string::npos; at = message.find("DIR")) {
        message.replace(at, 3, native());
    }
    EXPECT_THAT(run.output, HasSubstr("error] " + message + "\n"));
}

INSTANTIATE_TEST_SUITE_P(
        Failures, ChildProcessRedirectFailureTest,
        ::testing::Values(
                RedirectFailureCase{"stdoutIsADirectory", "directory", "",
                                    "Could not open stdout redirect file DIR/directory: Is a directory"},
                RedirectFailureCase{"stderrIsADirectory", "", "directory",
                                    "Could not open stderr redirect file DIR/directory: Is a directory"},
                RedirectFailureCase{
                        "folderCannotBeMade", "file/child.log", "file/child.log",
                        "Could not open stdout redirect file DIR/file/child.log: Could not create "
                        "directory DIR/file: File exists"}),
        [](const auto& info) { return info.param.name; });

}  // namespace
