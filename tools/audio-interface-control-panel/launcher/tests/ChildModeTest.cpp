// The executable end to end: parent, child and the Java virtual machine, with
// the test modes of the Java application (ControlPanelTestModes).

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>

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
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::StartsWith;

namespace fs = std::filesystem;

namespace {

const std::string BUNDLE = fs::path(HARLIX_LAUNCHER).parent_path().parent_path().parent_path().string();
const std::string SUPPORT_FOLDER = "/Library/Application Support/Harlix/Harlix Tavro Control Panel";

// Runs the executable as a user would, in a home and a temporary folder of
// the test's own, without core files.
class ChildModeTest : public InTemporaryDirectory<> {
protected:
    void SetUp() override {
        fs::create_directories(native("home"));
        fs::create_directories(native("tmp"));
    }

    // start: how the shell starts the executable ($0) with the arguments.
    ProcessResult run(const std::vector<std::string>& args, std::vector<std::string> environment = {},
                      const std::string& executable = HARLIX_LAUNCHER,
                      const std::string& start = "exec \"$0\" \"$@\"") {
        std::vector<std::string> command{"/bin/bash", "-c", "ulimit -c 0; " + start, executable};
        command.insert(command.end(), args.begin(), args.end());
        environment.insert(environment.begin(),
                           {"HOME=" + home(), "TMPDIR=" + native("tmp"), "USER=tester", "HXTEST_LOG_DIR",
                            "HARLIX_DEBUG_PORT", "HARLIX_SYSCTL", "HARLIX_MACOS_VERSION", "logLevel",
                            "JAVA_TOOL_OPTIONS", "_JAVA_OPTIONS", "JDK_JAVA_OPTIONS"});
        return harlix::testing::runProcess(command, environment);
    }
    std::string home() const { return native("home"); }
    std::string log() const { return readFile(home() + "/Library/Logs/Harlix/HarlixTavroControlPanel.log"); }
    // The log's lines that begin with prefix, without it.
    std::vector<std::string> logged(const std::string& prefix) const { return linesBeginning(log(), prefix); }

    static std::vector<std::string> linesBeginning(const std::string& text, const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& line : linesOf(text)) {
            if (line.rfind(prefix, 0) == 0) {
                found.push_back(line.substr(prefix.size()));
            }
        }
        return found;
    }
};

TEST_F(ChildModeTest, JavaGetsTheOptionsInOrderAndTheArgumentsMeantForIt) {
    const ProcessResult result = run(
            {"--test-mode", "report", "-psn_0_42", "--asserts", "-cp", "value",
             "-agentlib:jdwp=transport=dt_socket,server=y,suspend=n,address=127.0.0.1:0", "\U0001F3B5 x"});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err << log();

    const std::string support = home() + SUPPORT_FOLDER;
    EXPECT_THAT(logged("option "),
                ElementsAreArray(std::vector<std::string>{
                        // java.class.path is no input argument for the virtual machine's report.
                        "-Djava.library.path=" + BUNDLE + "/Contents/Frameworks",
                        "-Dorg.sqlite.lib.path=" + BUNDLE + "/Contents/Frameworks",
                        "-XX:ErrorFile=" + support + "/harlix-tavro-control-panel-jvm-crash.log",
                        "-ea",
                        "-agentlib:jdwp=transport=dt_socket,server=y,suspend=n,address=127.0.0.1:0",
                        "-XX:-MaxFDLimit",
                        "-XX:+UseZGC",
                        "-Xmx3g",
                        "-Xms300m",
                        "-XX:SoftMaxHeapSize=768m",
                        "-DinstallationRoot=" + BUNDLE,
                        "-DLibraryDirectory=" + home() + "/Library",
                        "-DDocumentsDirectory=" + home() + "/Documents/Harlix Tavro Control Panel",
                        "-DApplicationSupportDirectory=" + support,
                        "-DCachesDirectory=" + home() + "/Library/Caches/Harlix",
                        std::string("-DapplicationServiceUrl=") + HARLIX_APPLICATION_SERVICE_URL,
                        "-DaccessoriesDir=" + BUNDLE + "/Contents/MacOS",
                        "-DexecutableDir=" + BUNDLE + "/Contents/MacOS",
                        "-DfactoryLibrary=" + BUNDLE + "/Contents/Resources/Library",
                        "-DresourceLocation=" + BUNDLE + "/Contents/Resources",
                        "-DcommandPipe=" + support + "/launcher-pipe",
                        "-Djava.awt.headless=true",
                        "-Dfile.encoding=UTF-8",
                        "-Djava.io.tmpdir=" + native("tmp") + "/harlix-tester",
                }));
    EXPECT_THAT(logged("class path "),
                ElementsAreArray({BUNDLE + "/Contents/Java/harlix.jar:" + BUNDLE +
                                  "/Contents/Frameworks/cp:" + BUNDLE + "/Contents/Java/libs.jar"}));
    // UTF-16 units: the note outside the Basic Multilingual Plane counts two.
    EXPECT_THAT(logged("argument "),
                ElementsAreArray({"11 --test-mode", "6 report", "5 value", "4 \U0001F3B5 x"}));
    EXPECT_THAT(logged("limit Max open files "), ElementsAreArray({StartsWith("10240 ")}));
    EXPECT_THAT(logged("working directory "), ElementsAreArray({home()}));
    EXPECT_THAT(logged("Display attached: "), ElementsAreArray({StartsWith("beginScreenEditing")}));
    EXPECT_THAT(log(), HasSubstr("] Library path " + BUNDLE + "/Contents/Frameworks\n"));

    struct stat pipe;
    ASSERT_EQ(lstat((support + "/launcher-pipe").c_str(), &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode));
    EXPECT_EQ(pipe.st_mode & 0777, 0600u);
}

TEST_F(ChildModeTest, TestBotRunLogsApartAndGetsTheTestHeap) {
    const ProcessResult result =
            run({"--test-mode", "report", "--test-bot", "7"},
                {"HXTEST_LOG_DIR=" + native("test-logs"), "HARLIX_DEBUG_PORT=5005,launch=/bin/sh"});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;

    const std::string testLog = readFile(native("test-logs/7/HarlixTavroControlPanel.log"));
    const std::vector<std::string> options = linesBeginning(testLog, "option ");
    EXPECT_THAT(options, IsSupersetOf(std::vector<std::string>{
                                 "-XX:+UseParallelGC", "-Xms512m", "-Xmx4g",
                                 "-Djava.io.tmpdir=" + native("tmp") + "/harlix-tester-7"}));
    EXPECT_THAT(options, Not(Contains(StartsWith("-agentlib"))));
    EXPECT_THAT(options, Not(Contains("-XX:+UseZGC")));
    EXPECT_THAT(testLog, HasSubstr(" error] Ignoring HARLIX_DEBUG_PORT \"5005,launch=/bin/sh\""));
    EXPECT_THAT(linesBeginning(testLog, "argument "),
                ElementsAreArray({"11 --test-mode", "6 report", "10 --test-bot", "1 7"}));
    EXPECT_FALSE(fs::exists(home() + "/Library/Logs"));
}

struct EndCase {
    const char* name;
    std::vector<std::string> mode;
    int exitCode;
    const char* logged;
};

class JavaEndTest : public ChildModeTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(JavaEndTest, EndsTheProcessWithItsStatusThroughTheParent) {
    std::vector<std::string> args{"--test-mode"};
    args.insert(args.end(), GetParam().mode.begin(), GetParam().mode.end());
    const ProcessResult result = run(args);

    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.out << result.err << log();
    if (GetParam().logged != nullptr) {
        EXPECT_THAT(log(), HasSubstr(GetParam().logged));
    }
}

INSTANTIATE_TEST_SUITE_P(
        Modes, JavaEndTest,
        ::testing::Values(EndCase{"returnFromMain", {"return"}, 0, "Returning from main\n"},
                          EndCase{"systemExit", {"exit", "3"}, 3, nullptr},
                          // A pending exception is described, and the process still ends well.
                          EndCase{"throw",
                                  {"throw"},
                                  0,
                                  "Exception in thread \"main\" java.lang.IllegalStateException: thrown by "
                                  "the test mode"},
                          EndCase{"killed", {"kill"}, 9, nullptr}),
        [](const auto& info) { return info.param.name; });

TEST_F(ChildModeTest, JavaCrashAbortsAndIsReportedInTheApplicationSupportFolder) {
    const ProcessResult result = run({"--test-mode", "crash"});

    EXPECT_EQ(result.exitCode, SIGABRT) << result.out << result.err;
    EXPECT_THAT(log(), HasSubstr("# A fatal error has been detected by the Java Runtime Environment"));
    EXPECT_THAT(readFile(home() + SUPPORT_FOLDER + "/harlix-tavro-control-panel-jvm-crash.log"),
                HasSubstr("SIGSEGV"));
}

TEST_F(ChildModeTest, TranslatedRunEndsAtOnce) {
    const ProcessResult result =
            run({"--test-mode", "report"}, {"HARLIX_SYSCTL=hw.cputype=0x100000C,sysctl.proc_translated=1"});

    EXPECT_EQ(result.exitCode, 255);
    EXPECT_THAT(log(),
                HasSubstr("] Abort, running translated version, although native should be available.\n"));
    EXPECT_THAT(log(), Not(HasSubstr("Library path")));
    EXPECT_FALSE(fs::exists(home() + SUPPORT_FOLDER));
}

TEST_F(ChildModeTest, TooOldASystemIsToldAndEndsWell) {
    const ProcessResult result = run({"--test-mode", "report"}, {"HARLIX_MACOS_VERSION=10.14.6"});

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(log(),
                HasSubstr("Alert (critical): Harlix Tavro Control Panel cannot run on this version of macOS. "
                          "Please upgrade to macOS 10.15 or later.\n"));
    EXPECT_THAT(log(), Not(HasSubstr("Library path")));
}

// Child mode itself, without a parent, whose main thread cannot start the
// Java virtual machine's thread and raises that. Bounded: were that ignored,
// the event loop would wait for Java for ever.
TEST_F(ChildModeTest, AnExceptionOnTheMainThreadIsToldInAnAlertAndEndsTheProcessWith1) {
    const ProcessResult result = run({"--launch", "--test-mode", "report"}, {}, HARLIX_LAUNCHER,
                                     std::string("exec timeout --signal=KILL 60 env LD_PRELOAD=") +
                                             HARLIX_FAILING_MAIN_THREAD_CREATION + " \"$0\" \"$@\"");

    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
    EXPECT_THAT(result.err, HasSubstr("Alert (critical): Error launching Harlix Tavro Control Panel: could "
                                      "not start JVM thread.\n"));
    EXPECT_THAT(result.out + result.err, Not(HasSubstr("Library path")));
}

// A copy of the bundle whose Java parts a test chooses.
class BrokenBundleTest : public ChildModeTest {
protected:
    std::string bundle() const { return native("Copy.app"); }
    std::string executable() const { return bundle() + "/Contents/MacOS/Harlix Tavro Control Panel"; }

    void copyBundle(bool withRuntime, bool withJar) {
        const fs::path contents = bundle() + "/Contents";
        fs::create_directories(contents / "MacOS");
        fs::create_directories(contents / "Java");
        fs::copy_file(HARLIX_LAUNCHER, executable());
        fs::copy_file(BUNDLE + "/Contents/Info.plist", contents / "Info.plist");
        fs::create_directory_symlink(BUNDLE + "/Contents/Frameworks", contents / "Frameworks");
        if (withJar) {
            fs::copy_file(BUNDLE + "/Contents/Java/harlix.jar", contents / "Java/harlix.jar");
        }
        if (withRuntime) {
            fs::create_directories(contents / "PlugIns/JavaVM-x64.bundle/Contents");
            fs::create_directory_symlink(HARLIX_JAVA_HOME,
                                         contents / "PlugIns/JavaVM-x64.bundle/Contents/Home");
        }
    }
};

TEST_F(BrokenBundleTest, WithoutTheRuntimeTheAlertSaysSo) {
    copyBundle(false, true);
    const ProcessResult result = run({"--test-mode", "report"}, {}, executable());

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(log(),
                HasSubstr("Alert (critical): Error launching Harlix Tavro Control Panel: could not find JVM "
                          "plugin in Harlix Tavro Control Panel application bundle.\n"));
}

TEST_F(BrokenBundleTest, ARuntimeWithoutTheVirtualMachinesLibraryIsNamed) {
    copyBundle(false, true);
    fs::create_directories(bundle() + "/Contents/PlugIns/JavaVM-x64.bundle/Contents/Home/lib");
    const ProcessResult result = run({"--test-mode", "report"}, {}, executable());

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(log(),
                HasSubstr("Alert (critical): Error launching Harlix Tavro Control Panel: could not find "
                          "libjvm.so in JVM plugin of Harlix Tavro Control Panel application bundle.\n"));
}

TEST_F(BrokenBundleTest, WithoutTheMainClassJavaSaysWhyBeforeTheAlert) {
    copyBundle(true, false);
    const ProcessResult result = run({"--test-mode", "report"}, {}, executable());

    EXPECT_EQ(result.exitCode, 1);
    const std::string text = log();
    const size_t why =
            text.find("java.lang.NoClassDefFoundError: com/harlix/audio_interface/ControlPanelApplication");
    const size_t alert = text.find("Alert (critical): Cannot start Java main method\n");
    ASSERT_NE(why, std::string::npos) << text;
    ASSERT_NE(alert, std::string::npos) << text;
    EXPECT_LT(why, alert);
}

struct BrokenInfoPlistCase {
    const char* name;
    // The bundle's Info.plist made from the whole one.
    std::string (*broken)(const std::string& whole);
};

class BrokenInfoPlistTest : public BrokenBundleTest,
                            public ::testing::WithParamInterface<BrokenInfoPlistCase> {};

// An interrupted copy of the bundle, for one: the run is no developer's,
// whose missing Java runtime the alert would then blame.
TEST_P(BrokenInfoPlistTest, TheAlertNamesTheInfoPlist) {
    copyBundle(true, true);
    const std::string infoPlist = bundle() + "/Contents/Info.plist";
    harlix::testing::writeFile(infoPlist, GetParam().broken(readFile(infoPlist)));

    const ProcessResult result = run({"--test-mode", "report"}, {}, executable());

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(log(),
                HasSubstr("Alert (critical): Error launching Harlix Tavro Control Panel: could not read "
                          "Info.plist of Harlix Tavro Control Panel application bundle: " +
                          infoPlist + "\n"));
    EXPECT_THAT(log(), Not(HasSubstr("Launching from debugger")));
}

INSTANTIATE_TEST_SUITE_P(
        Files, BrokenInfoPlistTest,
        ::testing::Values(BrokenInfoPlistCase{"cutShort",
                                              [](const std::string& whole) {
                                                  return whole.substr(0, whole.find("<key>CFBundleName"));
                                              }},
                          BrokenInfoPlistCase{"randomBytes",
                                              [](const std::string& whole) {
                                                  std::string bytes;
                                                  unsigned state = 11;
                                                  for (std::size_t i = 0; i < whole.size(); ++i) {
                                                      state = state * 1103515245 + 12345;
                                                      bytes += static_cast<char>(state >> 16);
                                                  }
                                                  return bytes;
                                              }},
                          BrokenInfoPlistCase{
                                  "identifierNotAString",
                                  [](const std::string& whole) {
                                      const std::string identifier =
                                              "<string>com.harlix.audio-interface.control-panel</string>";
                                      std::string bytes = whole;
                                      bytes.replace(bytes.find(identifier), identifier.size(),
                                                    "<integer>42</integer>");
                                      return bytes;
                                  }}),
        [](const auto& info) { return info.param.name; });

struct RefusalCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> environment;
    const char* logged;
};

class RefusedOptionTest : public ChildModeTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedOptionTest, StopsTheStartWithStatus1) {
    std::vector<std::string> args{"--test-mode", "report"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ProcessResult result = run(args, GetParam().environment);

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(log(), HasSubstr(GetParam().logged));
    EXPECT_THAT(log(), Not(HasSubstr("argument ")));
}

INSTANTIATE_TEST_SUITE_P(
        Options, RefusedOptionTest,
        ::testing::Values(
                // The virtual machine refuses to be made.
                RefusalCase{"environment",
                            {},
                            {"JAVA_TOOL_OPTIONS=-XX:VMOptionsFile=/nonexistent"},
                            "Alert (critical): Cannot create Java virtual machine\n"},
                // An agent that cannot be loaded ends the process from inside the virtual machine.
                RefusalCase{"agent",
                            {"-agentlib:harlix-no-such-agent"},
                            {},
                            "Could not find agent library harlix-no-such-agent"}),
        [](const auto& info) { return info.param.name; });

}  // namespace
