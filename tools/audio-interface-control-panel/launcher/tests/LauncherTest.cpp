#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/core/tests/FileTestSupport.h"
#include "paths/BuildPaths.h"
#include "process/ChildProcess.h"

using harlix::testing::InTemporaryDirectory;
using harlix::testing::linesOf;
using harlix::testing::ProcessResult;
using harlix::testing::readFile;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Runs the executable of the bundle in parent mode, with a home folder of the
// test's own. Parent mode starts its program path (argv[0]) again as the
// child: the tests name the probe there, so that the child's end and what it
// writes are theirs to choose.
class LauncherTest : public InTemporaryDirectory<> {
protected:
    ProcessResult runLauncher(const std::vector<std::string>& args, std::vector<std::string> environment = {},
                              const std::string& programPath = HARLIX_PROBE,
                              const std::string& shellSetup = "") {
        std::vector<std::string> command{"/bin/bash", "-c", shellSetup + "exec -a \"$0\" \"$@\"", programPath,
                                         HARLIX_LAUNCHER};
        command.insert(command.end(), args.begin(), args.end());
        environment.insert(environment.begin(), {"HOME=" + native("home"), "HXTEST_LOG_DIR", "logLevel"});
        return harlix::testing::runProcess(command, environment);
    }
    std::string log() const { return native("home/Library/Logs/Harlix/HarlixTavroControlPanel.log"); }
    std::string backup() const {
        return native("home/Library/Logs/Harlix/HarlixTavroControlPanel-previous-run.log");
    }
    // The log's lines after the child's two lines about its redirected streams.
    std::vector<std::string> childOutput(const std::string& path) const {
        std::vector<std::string> lines = linesOf(readFile(path));
        EXPECT_GE(lines.size(), 2u);
        EXPECT_THAT(lines, ::testing::Contains(EndsWith(" info] stdout successfully redirected")));
        EXPECT_THAT(lines, ::testing::Contains(EndsWith(" info] stderr successfully redirected")));
        return lines.size() < 2 ? lines : std::vector<std::string>(lines.begin() + 2, lines.end());
    }
};

struct ExitCase {
    const char* name;
    std::vector<std::string> probe;
    int exitCode;
    // What the parent says of a child ended by a signal, after "was ended by signal ".
    const char* signal;
};

class LauncherExitStatusTest : public LauncherTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(LauncherExitStatusTest, IsTheChildsExitCodeOrSignal) {
    // Without core files, which would raise the status by 128.
    const ProcessResult result = runLauncher(GetParam().probe, {}, HARLIX_PROBE, "ulimit -c 0; ");
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.out << result.err;
    if (GetParam().signal != nullptr) {
        EXPECT_THAT(result.out,
                    ::testing::ContainsRegex(" error\\] Child process with PID [0-9]+ was ended by signal " +
                                             std::string(GetParam().signal) + "\n"));
    } else {
        EXPECT_THAT(result.out, Not(HasSubstr("was ended by signal")));
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, LauncherExitStatusTest,
                         ::testing::Values(ExitCase{"exit0", {"exit", "0"}, 0, nullptr},
                                           ExitCase{"exit3", {"exit", "3"}, 3, nullptr},
                                           ExitCase{"exit200", {"exit", "200"}, 200, nullptr},
                                           ExitCase{"killed", {"raise", "9"}, 9, "9: Killed"},
                                           ExitCase{"terminated", {"raise", "15"}, 15, "15: Terminated"},
                                           // A truncated Java runtime read in dlopen, for one.
                                           ExitCase{"busError", {"raise", "7"}, 7, "7: Bus error"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LauncherTest, ChildGetsTheLaunchMarkerAndTheArgumentsWithTheLogAsItsStreams) {
    const ProcessResult result = runLauncher({"args", "one", "two words"});
    EXPECT_EQ(result.exitCode, 0);
    // The probe's standard error is unbuffered, its standard output (a file)
    // is written when it ends: both reach the one log file in that order.
    EXPECT_THAT(childOutput(log()), ElementsAre("4 arguments", "--launch", "args", "one", "two words"));
    EXPECT_THAT(result.out, HasSubstr(" info] About to start the following process:  " +
                                      std::string(HARLIX_PROBE) + " --launch args one two words\n"));
    EXPECT_THAT(result.out, HasSubstr(" info] Redirecting stdout to " + log() + "\n"));
}

struct ClosedStreamsCase {
    const char* name;
    const char* shellSetup;
};

class LauncherClosedStreamsTest : public LauncherTest,
                                  public ::testing::WithParamInterface<ClosedStreamsCase> {};

// The log file then lands on a standard descriptor of the parent: the child
// must still find both of its streams there, not closed, for the next file it
// opens to take their place.
TEST_P(LauncherClosedStreamsTest, ChildStillWritesBothStreamsToTheLog) {
    const ProcessResult result = runLauncher({"args", "one"}, {}, HARLIX_PROBE, GetParam().shellSetup);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(childOutput(log()), ElementsAre("3 arguments", "--launch", "args", "one"));
}

INSTANTIATE_TEST_SUITE_P(Parent, LauncherClosedStreamsTest,
                         ::testing::Values(ClosedStreamsCase{"withoutStandardOutput", "exec >&-; "},
                                           ClosedStreamsCase{"withoutStandardError", "exec 2>&-; "},
                                           ClosedStreamsCase{"withoutEither", "exec >&- 2>&-; "},
                                           ClosedStreamsCase{"withoutAnyStream", "exec <&- >&- 2>&-; "}),
                         [](const auto& info) { return info.param.name; });

struct StandardInputCase {
    const char* name;
    const char* shellSetup;
    const char* childInput;
};

class LauncherStandardInputTest : public LauncherTest,
                                  public ::testing::WithParamInterface<StandardInputCase> {};

// With the parent's standard input closed the log file lands on descriptor 0;
// the child must not get it as its input.
TEST_P(LauncherStandardInputTest, ChildNeverGetsTheLogAsItsInput) {
    const ProcessResult result = runLauncher({"stdin"}, {}, HARLIX_PROBE, GetParam().shellSetup);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(childOutput(log()), ElementsAre(GetParam().childInput));
}

INSTANTIATE_TEST_SUITE_P(
        Parent, LauncherStandardInputTest,
        ::testing::Values(StandardInputCase{"withItsInput", "exec </dev/null; ", "stdin open, readable"},
                          StandardInputCase{"withoutItsInput", "exec <&-; ", "stdin closed"},
                          StandardInputCase{"withoutAnyStream", "exec <&- >&- 2>&-; ", "stdin closed"}),
        [](const auto& info) { return info.param.name; });

TEST_F(LauncherTest, ChildInheritsTheEnvironment) {
    const ProcessResult result = runLauncher({"env", "HARLIX_PROBE_VALUE"}, {"HARLIX_PROBE_VALUE=inherited"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(childOutput(log()), ElementsAre("set inherited"));
}

TEST_F(LauncherTest, KeepsThePreviousRunsLogAsBackup) {
    const ProcessResult first = runLauncher({"args", "first"});
    EXPECT_THAT(first.out, Not(HasSubstr("Backing up")));
    EXPECT_FALSE(std::filesystem::exists(backup()));

    const ProcessResult second = runLauncher({"args", "second"});
    EXPECT_THAT(second.out,
                HasSubstr(" info] Backing up log file \"" + log() + "\" to \"" + backup() + "\"\n"));
    EXPECT_THAT(childOutput(backup()), ElementsAre("3 arguments", "--launch", "args", "first"));
    EXPECT_THAT(childOutput(log()), ElementsAre("3 arguments", "--launch", "args", "second"));

    runLauncher({"args", "third"});
    EXPECT_THAT(childOutput(backup()), ElementsAre("3 arguments", "--launch", "args", "second"));
    EXPECT_THAT(childOutput(log()), ElementsAre("3 arguments", "--launch", "args", "third"));
}

TEST_F(LauncherTest, TestBotRunLogsInTheTestLogFolder) {
    const ProcessResult result =
            runLauncher({"args", "--test-bot", "7"}, {"HXTEST_LOG_DIR=" + native("test-logs")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(childOutput(native("test-logs/7/HarlixTavroControlPanel.log")),
                ElementsAre("4 arguments", "--launch", "args", "--test-bot", "7"));
    EXPECT_FALSE(std::filesystem::exists(native("home")));
}

TEST_F(LauncherTest, RefusesATestBotIdThatLeavesTheLogFolder) {
    const ProcessResult result =
            runLauncher({"exit", "0", "--test-bot", ".."}, {"HXTEST_LOG_DIR=" + native("test-logs/inner")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.out,
                HasSubstr(" error] Invalid test bot id \"..\": it must be a plain name, without \"/\" "
                          "and other than \".\" and \"..\"\n"));
    EXPECT_THAT(result.out, Not(HasSubstr("About to start")));
    EXPECT_FALSE(std::filesystem::exists(native("test-logs")));
}

TEST_F(LauncherTest, ProgramThatCannotRunEndsWith255) {
    const ProcessResult result = runLauncher({"exit", "0"}, {}, "/nonexistent/program");
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_THAT(result.out, HasSubstr(" exited with error code: 255\n"));
}

// With SIGCHLD ignored, the system reaps the child itself and waitpid has
// nothing to wait for.
TEST_F(LauncherTest, ChildThatCannotBeWaitedForEndsWith255) {
    const ProcessResult result = runLauncher({"exit", "3"}, {}, HARLIX_PROBE, "trap '' CHLD; ");
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_THAT(result.out, HasSubstr(" error] Can't wait for child process with PID "));
    EXPECT_THAT(result.out, HasSubstr(": No child processes\n"));
}

TEST(Bundle, HoldsTheExecutableTheLibrariesTheJavaSideAndTheRuntime) {
    namespace fs = std::filesystem;
    const fs::path executable = HARLIX_LAUNCHER;
    const fs::path contents = executable.parent_path().parent_path();
    EXPECT_EQ(executable.filename(), "Harlix Tavro Control Panel");
    EXPECT_EQ(contents.parent_path().filename(), "Harlix Tavro Control Panel.app");
    EXPECT_THAT(readFile(contents / "Info.plist"),
                HasSubstr("<key>CFBundleExecutable</key>\n\t<string>Harlix Tavro Control Panel</string>"));
    for (const char* library :
         {"libharlix-gui-graphics-extensions.so", "libHarlixTavroControlPanelApp.so", "libblake3-jni.so"}) {
        EXPECT_TRUE(fs::is_regular_file(contents / "Frameworks" / library)) << library;
    }
    EXPECT_TRUE(fs::is_regular_file(contents / "Java/harlix.jar"));
    EXPECT_TRUE(fs::is_directory(contents / "Resources"));
    const fs::path javaHome = contents / "PlugIns/JavaVM-x64.bundle/Contents/Home";
    EXPECT_EQ(fs::read_symlink(javaHome), HARLIX_JAVA_HOME);
    EXPECT_TRUE(fs::is_regular_file(javaHome / "lib/server/libjvm.so"));
}

TEST(Bundle, ExecutableLoadsTheGraphicsLibraryFromTheFrameworksFolder) {
    namespace fs = std::filesystem;
    const fs::path library = fs::path(HARLIX_LAUNCHER).parent_path().parent_path() / "Frameworks" /
                             "libharlix-gui-graphics-extensions.so";
    // The dynamic loader lists what it would load, and runs nothing.
    const ProcessResult result =
            harlix::testing::runProcess({HARLIX_LAUNCHER}, {"LD_TRACE_LOADED_OBJECTS=1"});
    const std::string entry = "\tlibharlix-gui-graphics-extensions.so => ";
    const size_t start = result.out.find(entry);
    ASSERT_NE(start, std::string::npos) << result.out;
    const size_t pathStart = start + entry.size();
    const fs::path loaded = result.out.substr(pathStart, result.out.find(" (", pathStart) - pathStart);
    EXPECT_EQ(fs::canonical(loaded), fs::canonical(library));
}

}  // namespace
