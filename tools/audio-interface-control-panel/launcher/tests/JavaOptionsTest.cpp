#include "tools/audio-interface-control-panel/launcher/JavaOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/audio-interface-control-panel/app/tests/LogCapture.h"

using base::core::String;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

const char* const APP_SUPPORT = "/Users/u/Library/Application Support/Harlix/Harlix Tavro Control Panel";

// A run from the bundle /B of the user u, with no arguments but the marker.
JavaOptionInputs bundleRun() {
    JavaOptionInputs inputs;
    inputs.locations = {LaunchLayout::BUNDLE,
                        "/B/Contents/Java/harlix.jar:/B/Contents/Frameworks/cp:/B/Contents/Java/libs.jar",
                        "/B/Contents/Frameworks",
                        "/B/Contents/Frameworks",
                        "/B",
                        "/B/Contents/MacOS",
                        "/B/Contents/MacOS",
                        "/B/Contents/Resources/Library",
                        "/B/Contents/Resources"};
    inputs.directories = {"/Users/u/Library", "/Users/u/Documents/Harlix Tavro Control Panel", APP_SUPPORT,
                          "/Users/u/Library/Caches/Harlix"};
    inputs.arguments = {"--launch"};
    inputs.applicationServiceUrl = "https://services.example/services/application";
    inputs.commandPipe = (std::string(APP_SUPPORT) + "/launcher-pipe").c_str();
    inputs.temporaryDirectory = "/tmp/harlix-u";
    return inputs;
}

std::vector<std::string> texts(const std::vector<String>& strings) {
    std::vector<std::string> result;
    for (const String& text : strings) {
        result.push_back(text.getStdString());
    }
    return result;
}

// The options from first (an option beginning so) up to last (excluded).
std::vector<std::string> between(const std::vector<std::string>& options, const std::string& first,
                                 const std::string& last) {
    auto beginsWith = [](const std::string& prefix) {
        return [prefix](const std::string& option) { return option.rfind(prefix, 0) == 0; };
    };
    auto begin = std::find_if(options.begin(), options.end(), beginsWith(first));
    auto end = std::find_if(options.begin(), options.end(), beginsWith(last));
    return begin < end ? std::vector<std::string>(begin + 1, end) : std::vector<std::string>{};
}

TEST(JavaOptions, BundleRunInOrder) {
    EXPECT_THAT(
            texts(buildJavaOptions(bundleRun())),
            ElementsAreArray(std::vector<std::string>{
                    "-Djava.class.path=/B/Contents/Java/harlix.jar:/B/Contents/Frameworks/cp:/B/Contents/"
                    "Java/"
                    "libs.jar",
                    "-Djava.library.path=/B/Contents/Frameworks",
                    "-Dorg.sqlite.lib.path=/B/Contents/Frameworks",
                    "-XX:ErrorFile=/Users/u/Library/Application Support/Harlix/Harlix Tavro Control "
                    "Panel/harlix-tavro-control-panel-jvm-crash.log",
                    "-XX:-MaxFDLimit",
                    "-XX:+UseZGC",
                    "-Xmx3g",
                    "-Xms300m",
                    "-XX:SoftMaxHeapSize=768m",
                    "-DinstallationRoot=/B",
                    "-DLibraryDirectory=/Users/u/Library",
                    "-DDocumentsDirectory=/Users/u/Documents/Harlix Tavro Control Panel",
                    "-DApplicationSupportDirectory=/Users/u/Library/Application Support/Harlix/Harlix Tavro "
                    "Control Panel",
                    "-DCachesDirectory=/Users/u/Library/Caches/Harlix",
                    "-DapplicationServiceUrl=https://services.example/services/application",
                    "-DaccessoriesDir=/B/Contents/MacOS",
                    "-DexecutableDir=/B/Contents/MacOS",
                    "-DfactoryLibrary=/B/Contents/Resources/Library",
                    "-DresourceLocation=/B/Contents/Resources",
                    "-DcommandPipe=/Users/u/Library/Application Support/Harlix/Harlix Tavro Control "
                    "Panel/launcher-pipe",
                    "-Djava.awt.headless=true",
                    "-Dfile.encoding=UTF-8",
                    "-Djava.io.tmpdir=/tmp/harlix-u",
            }));
}

// A developer's run without an accessories folder, an application-support
// folder or a temporary folder of its own.
TEST(JavaOptions, DeveloperRunInOrder) {
    JavaOptionInputs inputs = bundleRun();
    inputs.locations = {LaunchLayout::DEVELOPER,
                        "/P/libs.jar",
                        "/P/lib/bin/",
                        "/P/sqlite",
                        "/P",
                        "",
                        "/P/bin",
                        "../library",
                        "resources"};
    inputs.commandPipe = String();
    inputs.temporaryDirectory = String();
    EXPECT_THAT(
            texts(buildJavaOptions(inputs)),
            ElementsAreArray(std::vector<std::string>{
                    "-XX:+HeapDumpOnOutOfMemoryError",
                    "-Djava.class.path=/P/libs.jar",
                    "-Djava.library.path=/P/lib/bin/",
                    "-Dorg.sqlite.lib.path=/P/sqlite",
                    "-XX:ErrorFile=/Users/u/Library/Application Support/Harlix/Harlix Tavro Control "
                    "Panel/harlix-tavro-control-panel-jvm-crash.log",
                    "-XX:-MaxFDLimit",
                    "-XX:+UseZGC",
                    "-Xmx3g",
                    "-Xms300m",
                    "-XX:SoftMaxHeapSize=768m",
                    "-DprojectRoot=/P",
                    "-DLibraryDirectory=/Users/u/Library",
                    "-DDocumentsDirectory=/Users/u/Documents/Harlix Tavro Control Panel",
                    "-DApplicationSupportDirectory=/Users/u/Library/Application Support/Harlix/Harlix Tavro "
                    "Control Panel",
                    "-DCachesDirectory=/Users/u/Library/Caches/Harlix",
                    "-DapplicationServiceUrl=https://services.example/services/application",
                    "-DexecutableDir=/P/bin",
                    "-DfactoryLibrary=../library",
                    "-DresourceLocation=resources",
                    "-DcommandPipe=",
                    "-Djava.awt.headless=true",
                    "-Dfile.encoding=UTF-8",
            }));
}

struct DebugPortCase {
    const char* name;
    const char* value;
    std::vector<std::string> agentOptions;
    bool rejected;
};

class DebugPortTest : public ::testing::TestWithParam<DebugPortCase> {};

TEST_P(DebugPortTest, AddsTheDebuggerAgentAfterTheLibraryPaths) {
    JavaOptionInputs inputs = bundleRun();
    inputs.debugPort = GetParam().value;
    LogCapture log;
    const std::vector<std::string> options = texts(buildJavaOptions(inputs));
    EXPECT_EQ(between(options, "-Dorg.sqlite.lib.path=", "-XX:ErrorFile="), GetParam().agentOptions);
    if (GetParam().rejected) {
        EXPECT_THAT(log.lines(),
                    ElementsAre("error Ignoring HARLIX_DEBUG_PORT \"" + std::string(GetParam().value) +
                                "\": expected a port number, optionally after a host and \":\", "
                                "optionally followed by \"w\""));
    } else {
        EXPECT_THAT(log.lines(), IsEmpty());
    }
}

const char* const AGENT = "-agentlib:jdwp=transport=dt_socket,server=y,";

INSTANTIATE_TEST_SUITE_P(
        Values, DebugPortTest,
        ::testing::Values(
                DebugPortCase{"notSet", "", {}, false},
                DebugPortCase{"port", "5005", {std::string(AGENT) + "suspend=n,address=5005"}, false},
                DebugPortCase{"portWaiting", "5005w", {std::string(AGENT) + "suspend=y,address=5005"}, false},
                DebugPortCase{"hostAndPort",
                              "localhost:5005",
                              {std::string(AGENT) + "suspend=n,address=localhost:5005"},
                              false},
                DebugPortCase{"anyHostWaiting",
                              "*:8000w",
                              {std::string(AGENT) + "suspend=y,address=*:8000"},
                              false},
                DebugPortCase{"ipv4",
                              "10.0.0.2:5005",
                              {std::string(AGENT) + "suspend=n,address=10.0.0.2:5005"},
                              false},
                DebugPortCase{
                        "ipv6", "[::1]:5005", {std::string(AGENT) + "suspend=n,address=[::1]:5005"}, false},
                DebugPortCase{"moreAgentOptions", "5005,launch=/bin/sh", {}, true},
                DebugPortCase{"moreAfterWaiting", "5005w,onthrow=x", {}, true},
                DebugPortCase{"moreAgentOptionsInTheHost", "x,launch=/bin/sh:5005", {}, true},
                DebugPortCase{"waitingOnly", "w", {}, true},
                DebugPortCase{"hostOnly", "localhost:", {}, true},
                DebugPortCase{"twoWaits", "5005ww", {}, true},
                DebugPortCase{"twoColons", "localhost:5005:1", {}, true},
                DebugPortCase{"leadingSpace", " 5005", {}, true}, DebugPortCase{"name", "debug", {}, true}),
        [](const auto& info) { return info.param.name; });

struct ArgumentCase {
    const char* name;
    std::vector<String> arguments;
    std::vector<std::string> argumentOptions;  // between the crash log and -XX:-MaxFDLimit
    bool testRun;
    std::vector<std::u16string> mainArguments;
};

class JavaArgumentsTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(JavaArgumentsTest, SortsArgumentsBetweenTheVirtualMachineAndMain) {
    JavaOptionInputs inputs = bundleRun();
    inputs.arguments = GetParam().arguments;
    const std::vector<std::string> options = texts(buildJavaOptions(inputs));
    EXPECT_EQ(between(options, "-XX:ErrorFile=", "-XX:-MaxFDLimit"), GetParam().argumentOptions);
    const std::vector<std::string> heap =
            GetParam().testRun ? std::vector<std::string>{"-XX:+UseParallelGC", "-Xms512m", "-Xmx4g"}
                               : std::vector<std::string>{"-XX:+UseZGC", "-Xmx3g", "-Xms300m",
                                                          "-XX:SoftMaxHeapSize=768m"};
    EXPECT_EQ(between(options, "-XX:-MaxFDLimit", "-DinstallationRoot="), heap);
    EXPECT_EQ(javaMainArguments(GetParam().arguments), GetParam().mainArguments);
}

// "a", U+1F600 and "b": the character outside the Basic Multilingual Plane is
// the surrogate pair D83D DE00 in UTF-16.
const char* const SMILING =
        "a\xF0\x9F\x98\x80"
        "b";

INSTANTIATE_TEST_SUITE_P(
        Arguments, JavaArgumentsTest,
        ::testing::Values(
                ArgumentCase{"launchMarkerOnly", {"--launch"}, {}, false, {}},
                ArgumentCase{
                        "plainArguments", {"--launch", "file.txt", "-v"}, {}, false, {u"file.txt", u"-v"}},
                ArgumentCase{"assertsTwice", {"--asserts", "x", "--asserts"}, {"-ea", "-ea"}, false, {u"x"}},
                ArgumentCase{"processSerialNumber", {"-psn_0_1234567", "x"}, {}, false, {u"x"}},
                ArgumentCase{"classPathValueReachesMain", {"-cp", "lib.jar"}, {}, false, {u"lib.jar"}},
                ArgumentCase{"agentOption",
                             {"-agentlib:hprof=cpu=samples", "x"},
                             {"-agentlib:hprof=cpu=samples"},
                             false,
                             {u"x"}},
                ArgumentCase{"testBot", {"--launch", "--test-bot", "7"}, {}, true, {u"--test-bot", u"7"}},
                ArgumentCase{"testRunner", {"--test-runner"}, {}, true, {u"--test-runner"}},
                ArgumentCase{"runTests", {"--run-tests"}, {}, true, {u"--run-tests"}},
                ArgumentCase{"nearTestArgument", {"--test-bots"}, {}, false, {u"--test-bots"}},
                ArgumentCase{"outsideTheBasicPlane",
                             {"--launch", SMILING},
                             {},
                             false,
                             {std::u16string{u'a', 0xD83D, 0xDE00, u'b'}}}),
        [](const auto& info) { return info.param.name; });

}  // namespace
