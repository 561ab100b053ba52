#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/core/DebugMessageDialog.h"
#include "fakes/FakeProgram.h"
#include "paths/BuildPaths.h"
#include "process/ChildProcess.h"

using namespace base::core;
using harlix::testing::FakeProgram;
using harlix::testing::ProcessResult;
using harlix::testing::runProcess;

namespace {

std::string pidTitle(const std::string& title) {
    return title + " (pid = " + std::to_string(getpid()) + ")";
}

std::vector<std::string> stdStrings(const std::vector<String>& strings) {
    std::vector<std::string> result;
    for (const String& text : strings) {
        result.push_back(text.getStdString());
    }
    return result;
}

DebugMessageDialog assertionLikeDialog() {
    DebugMessageDialog dialog;
    dialog.title = "Assertion Failed";
    dialog.message = "m";
    dialog.width = 800;
    dialog.height = 400;
    dialog.addOption("Skip", 0);
    dialog.addOption("Abort", 3);
    dialog.hasDefault = true;
    dialog.defaultId = 3;
    return dialog;
}

TEST(DebugMessageDialog, ExitCodeOfTheDialogProgramChoosesTheOption) {
    FakeProgram qmessage("qmessage", {102});
    setenv("MESSAGE_DIALOG_COMMAND", qmessage.path().c_str(), 1);
    EXPECT_EQ(assertionLikeDialog().show(), 3);
    unsetenv("MESSAGE_DIALOG_COMMAND");
    EXPECT_EQ(qmessage.arguments(1),
              (std::vector<std::string>{"-geometry", "800x400", "-title", pidTitle("Assertion Failed"),
                                        "-buttons", "Skip,Abort", "-default", "Abort", "m"}));
}

struct ArgumentsCase {
    const char* name;
    const char* title;
    std::vector<std::pair<const char*, int>> options;
    bool hasDefault;
    int defaultId;
    std::vector<std::string> expectedAfterTitle;  // from "-buttons" on
};

class DialogArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(DialogArgumentsTest, CommandLine) {
    DebugMessageDialog dialog;
    dialog.title = GetParam().title;
    dialog.message = "text";
    for (const auto& [label, id] : GetParam().options) {
        dialog.addOption(label, id);
    }
    dialog.hasDefault = GetParam().hasDefault;
    dialog.defaultId = GetParam().defaultId;
    std::vector<std::string> expected{
            "cmd", "-geometry", "400x300", "-title",
            pidTitle(*GetParam().title ? GetParam().title : "Debug Message Dialog")};
    expected.insert(expected.end(), GetParam().expectedAfterTitle.begin(),
                    GetParam().expectedAfterTitle.end());
    EXPECT_EQ(stdStrings(dialog.getArguments("cmd")), expected);
}

INSTANTIATE_TEST_SUITE_P(
        Dialogs, DialogArgumentsTest,
        ::testing::Values(ArgumentsCase{"untitledWithoutDefault",
                                        "",
                                        {{"A", 1}, {"B", 2}},
                                        false,
                                        0,
                                        {"-buttons", "A,B", "text"}},
                          ArgumentsCase{"defaultByItsId",
                                        "T",
                                        {{"A", 1}, {"B", 2}},
                                        true,
                                        2,
                                        {"-buttons", "A,B", "-default", "B", "text"}},
                          ArgumentsCase{"unknownDefaultNamesTheFirst",
                                        "T",
                                        {{"A", 1}, {"B", 2}},
                                        true,
                                        9,
                                        {"-buttons", "A,B", "-default", "A", "text"}},
                          // No option can be named as the default of a dialog without options.
                          ArgumentsCase{"noOptionsNoDefault", "T", {}, true, 0, {"-buttons", "", "text"}}),
        [](const auto& info) { return info.param.name; });

struct ConsoleCase {
    const char* name;
    std::vector<std::string> probeArgs;  // after "dialog"
    std::string input;
    std::string chosen;
    std::vector<std::string> printed;  // lines expected among the output
};

class DialogConsoleTest : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(DialogConsoleTest, FallsBackToTheConsole) {
    FakeProgram qmessage("qmessage", {0});
    std::vector<std::string> args{HARLIX_PROBE, "dialog"};
    args.insert(args.end(), GetParam().probeArgs.begin(), GetParam().probeArgs.end());
    ProcessResult result = runProcess(args, {"MESSAGE_DIALOG_COMMAND=" + qmessage.path()}, GetParam().input);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, qmessage.path() + " returned a bad exit code\n");
    EXPECT_TRUE(result.out.starts_with("Probe\n\nChoose\n")) << result.out;
    EXPECT_TRUE(result.out.ends_with("chosen " + GetParam().chosen + "\n")) << result.out;
    for (const std::string& line : GetParam().printed) {
        EXPECT_NE(result.out.find(line + "\n"), std::string::npos) << line << " in " << result.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
        Answers, DialogConsoleTest,
        ::testing::Values(
                ConsoleCase{"emptyAnswerTakesTheDefault",
                            {"7", "A=5", "B=7"},
                            "\n",
                            "7",
                            {"    1: A", "    2: B"}},
                ConsoleCase{"numberChoosesTheOption", {"-", "A=5", "B=7"}, "2\n", "7", {}},
                ConsoleCase{"outOfRangeAndNotANumberAskAgain",
                            {"-", "A=5", "B=7"},
                            "0\n3\nx\n1\n",
                            "5",
                            {"Please enter a valid choice", "Invalid choice: Invalid number: x"}},
                // Bytes that are no text are an invalid choice like any other.
                ConsoleCase{"undecodableAnswerAsksAgain",
                            {"7", "A=5", "B=7"},
                            "\xFF\n1\n",
                            "5",
                            {"Invalid choice: Invalid UTF8 encoding", "    1: A"}},
                ConsoleCase{"sequenceCutShortByTheLineEndAsksAgain",
                            {"-", "A=5", "B=7"},
                            "2\xC3\n2\n",
                            "7",
                            {"Invalid choice: Unexpected end of string"}},
                ConsoleCase{"endOfInputTakesTheDefault", {"7", "A=5", "B=7"}, "", "7", {}},
                ConsoleCase{"endOfInputWithoutDefaultTakesTheFirst", {"-", "A=5", "B=7"}, "", "5", {}},
                ConsoleCase{
                        "singleOptionWaitsForEnter", {"-", "Ok=4"}, "\n", "4", {"Press enter to continue"}},
                ConsoleCase{"singleOptionTakesAnyLine",
                            {"-", "Ok=4"},
                            "\xFF\n",
                            "4",
                            {"Press enter to continue"}}),
        [](const auto& info) { return info.param.name; });

TEST(DebugMessageDialog, ProgramThatCannotStartFallsBackToo) {
    ProcessResult result = runProcess({HARLIX_PROBE, "dialog", "-", "A=5", "B=7"},
                                      {"MESSAGE_DIALOG_COMMAND=/nonexistent/qmessage"}, "2\n");
    EXPECT_EQ(result.err, "/nonexistent/qmessage returned a bad exit code\n");
    EXPECT_TRUE(result.out.ends_with("chosen 7\n")) << result.out;
}

}  // namespace
