#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "base/core/Debug.h"
#include "base/core/DebugMessageDialog.h"
#include "base/core/tests/FailingFork.h"
#include "base/core/tests/StreamTestSupport.h"
#include "fakes/FakeProgram.h"
#include "paths/BuildPaths.h"
#include "process/ChildProcess.h"

using namespace base::core;
using harlix::testing::FakeProgram;
using harlix::testing::ProcessResult;
using harlix::testing::runProcess;

namespace {

// Exit codes of the dialog program: 101 chooses the first option, 102 the second...
// Assertion dialog with a flag: Skip 101, Skip Always 102, Throw 103, Abort 104, Break 105.
// Attach dialog: Abort 101, Break 102, Launch Debugger 103, Continue 104. Waiting dialog: Ok 101, Cancel 102.

ProcessResult assertInteractively(const FakeProgram& dialog, const char* interactiveAsserts,
                                  const std::string& path = std::string(std::getenv("PATH"))) {
    std::string setting = interactiveAsserts != nullptr
                                  ? std::string("INTERACTIVE_ASSERTS=") + interactiveAsserts
                                  : "INTERACTIVE_ASSERTS";
    return runProcess(
            {HARLIX_PROBE, "assert", "interactive"},
            {setting, "MESSAGE_DIALOG_COMMAND=" + dialog.path(), "HARLIX_CPP_ASSERTS_FILE", "PATH=" + path});
}

class NotInteractiveTest : public ::testing::TestWithParam<const char*> {};

TEST_P(NotInteractiveTest, AnswersFalseWithoutAsking) {
    FakeProgram dialog("qmessage", {101, 101});
    ProcessResult result = assertInteractively(dialog, GetParam());
    EXPECT_EQ(result.out, "continued\ncontinued\n");
    EXPECT_EQ(dialog.calls(), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, NotInteractiveTest, ::testing::Values(nullptr, "", "TRUE", "1"));

TEST(InteractiveAssertion, SkipGoesOnEachTime) {
    FakeProgram dialog("qmessage", {101, 101});
    ProcessResult result = assertInteractively(dialog, "true");
    EXPECT_EQ(result.out, "continued\ncontinued\n");
    EXPECT_EQ(dialog.calls(), 2);
    std::vector<std::string> arguments = dialog.arguments(1);
    ASSERT_GE(arguments.size(), 9u);
    EXPECT_EQ(arguments[1], "800x400");
    EXPECT_EQ(arguments[3], "Assertion Failed (pid = " + arguments[3].substr(24));
    EXPECT_EQ(arguments[5], "Skip,Skip Always,Throw,Abort,Break");
    EXPECT_EQ(arguments[7], "Break");
}

TEST(InteractiveAssertion, SkipAlwaysIsReportedOnceAndNotAskedAgain) {
    FakeProgram dialog("qmessage", {102});
    ProcessResult result = assertInteractively(dialog, "true");
    EXPECT_EQ(result.out, "continued\ncontinued\n");
    EXPECT_EQ(dialog.calls(), 1);
    const std::string ignored = "Assertion ignored: Assertion failed in process ";
    EXPECT_NE(result.err.find(ignored), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find(ignored, result.err.find(ignored) + 1), std::string::npos) << result.err;
}

TEST(InteractiveAssertion, ThrowCarriesTheAssertionText) {
    FakeProgram dialog("qmessage", {103, 103});
    ProcessResult result = assertInteractively(dialog, "true");
    EXPECT_EQ(result.out, "threw: Assertion failed in process \nthrew: Assertion failed in process \n");
}

TEST(InteractiveAssertion, BreakThenContinueTrapsAtTheSite) {
    FakeProgram dialog("qmessage", {105, 104});
    ProcessResult result = assertInteractively(dialog, "true");
    EXPECT_EQ(result.signal, SIGTRAP);
    EXPECT_EQ(dialog.calls(), 2);
    EXPECT_EQ(dialog.arguments(2)[3].rfind("Attach debugger (pid = ", 0), 0u);
}

TEST(InteractiveAssertion, LaunchedDebuggerThenCancelAsksAgain) {
    FakeProgram dialog("qmessage", {105, 103, 102, 104});
    FakeProgram launcher("launch-debugger", {0});
    ProcessResult result = assertInteractively(dialog, "true", launcher.folder() + ":" + std::getenv("PATH"));
    EXPECT_EQ(result.signal, SIGTRAP);
    EXPECT_EQ(dialog.calls(), 4);
    EXPECT_EQ(dialog.arguments(3)[3].rfind("Waiting for debugger to connect (pid = ", 0), 0u);
    EXPECT_EQ(dialog.arguments(4)[3].rfind("Attach debugger (pid = ", 0), 0u);
    ASSERT_EQ(launcher.calls(), 1);
    EXPECT_EQ(launcher.arguments(1).size(), 1u);
}

TEST(InteractiveAssertion, AbortEndsTheProcessAsAnAbortSiteDoes) {
    FakeProgram dialog("qmessage", {104});
    ProcessResult result = assertInteractively(dialog, "true");
    EXPECT_EQ(result.signal, SIGSEGV);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Abort in process "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("\nthe message\n\nLocation: "), std::string::npos) << result.err;
}

// Answers the handler's dialogs in process, in the order given (then
// "Continue", the attach dialog's fourth option), and remembers their titles.
class ScriptedDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sAnswers.clear();
        sTitles.clear();
        mRealDialog = std::exchange(showAssertionDialog, &answer);
        mWasAttached = didAttachDebugger.exchange(false);
    }
    void TearDown() override {
        showAssertionDialog = mRealDialog;
        didAttachDebugger = mWasAttached;
    }

    static constexpr int CONTINUE = 3;
    static inline std::deque<int> sAnswers;
    static inline std::vector<std::string> sTitles;

private:
    static int answer(DebugMessageDialog& dialog) {
        sTitles.push_back(dialog.title.getStdString());
        if (sAnswers.empty()) {
            return CONTINUE;
        }
        const int id = sAnswers.front();
        sAnswers.pop_front();
        return id;
    }

    int (*mRealDialog)(DebugMessageDialog&) = nullptr;
    bool mWasAttached = false;
};

const std::string ASSERTION = "Assertion Failed";
const std::string ATTACH = "Attach debugger";

TEST_F(ScriptedDialogsTest, UnknownOptionIsReportedAndTreatedAsBreak) {
    sAnswers = {99};
    base::core::testing::CapturedStream error(std::cerr);
    std::atomic<bool> ignore{false};

    EXPECT_TRUE(askUserOnAssertion("c", "m", "f", "file", 1, &ignore));

    EXPECT_EQ(error.text(), "Unknown option chosen\n");
    EXPECT_EQ(sTitles, (std::vector<std::string>{ASSERTION, ATTACH}));
}

TEST_F(ScriptedDialogsTest, InvalidAttachChoiceAsksAgain) {
    sAnswers = {4, 42};
    base::core::testing::CapturedStream error(std::cerr);

    EXPECT_TRUE(askUserOnAssertion("c", "m", "f", "file", 1, nullptr));

    EXPECT_EQ(error.text(), "Invalid choice chosen: 42\n");
    EXPECT_EQ(sTitles, (std::vector<std::string>{ASSERTION, ATTACH, ATTACH}));
}

// No process can be made for "launch-debugger": the user is told and asked
// again, rather than told to wait for a debugger that never comes.
TEST_F(ScriptedDialogsTest, DebuggerThatCannotBeLaunchedIsReportedAndAskedAgain) {
    sAnswers = {4, 2};
    base::core::testing::CapturedStream error(std::cerr);
    {
        const ForksFailInChildren noDebugger;
        EXPECT_TRUE(askUserOnAssertion("c", "m", "f", "file", 1, nullptr));
    }
    EXPECT_EQ(error.text(), "Error launching debuggerError forking child process\n");
    EXPECT_EQ(sTitles, (std::vector<std::string>{ASSERTION, ATTACH, ATTACH}));
    EXPECT_FALSE(didAttachDebugger);
}

TEST(InteractiveAssertion, WithoutAFlagThereIsNoSkipAlways) {
    FakeProgram dialog("qmessage", {102});
    setenv("MESSAGE_DIALOG_COMMAND", dialog.path().c_str(), 1);
    // The second option is now Throw.
    EXPECT_THROW(askUserOnAssertion("c", "m", "f", "file", 1, nullptr), AssertionFailedException);
    unsetenv("MESSAGE_DIALOG_COMMAND");
    EXPECT_EQ(dialog.arguments(1)[5], "Skip,Throw,Abort,Break");
}

TEST(InteractiveAssertion, BreakWithADebuggerAttachedReturnsAtOnce) {
    FakeProgram dialog("qmessage", {105});
    setenv("MESSAGE_DIALOG_COMMAND", dialog.path().c_str(), 1);
    const bool wasAttached = didAttachDebugger;
    didAttachDebugger = true;
    std::atomic<bool> ignore{false};
    EXPECT_TRUE(askUserOnAssertion("c", "m", "f", "file", 1, &ignore));
    didAttachDebugger = wasAttached;
    unsetenv("MESSAGE_DIALOG_COMMAND");
    EXPECT_EQ(dialog.calls(), 1);
}

}  // namespace
