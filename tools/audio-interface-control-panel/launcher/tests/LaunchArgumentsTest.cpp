#include "tools/audio-interface-control-panel/launcher/LaunchArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/core/ExecStrings.h"

using base::core::String;

namespace {

// Arguments as main gets them.
class Arguments {
public:
    explicit Arguments(const std::vector<std::string>& texts)
        : mArgc(static_cast<int>(texts.size())), mStrings(texts) {}
    int argc() const { return mArgc; }
    char** argv() { return const_cast<char**>(mStrings.get()); }

private:
    int mArgc;
    base::core::ExecStrings mStrings;
};

struct ModeCase {
    const char* name;
    std::vector<std::string> arguments;
    bool childMode;
};

class ModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeTest, ChildModeWhenAMarkerIsAnywhere) {
    Arguments arguments(GetParam().arguments);
    EXPECT_EQ(isChildModeRequested(arguments.argc(), arguments.argv()), GetParam().childMode);
}

INSTANTIATE_TEST_SUITE_P(
        Arguments, ModeTest,
        ::testing::Values(ModeCase{"noArgumentsAtAll", {}, false},
                          ModeCase{"programOnly", {"/Applications/panel"}, false},
                          ModeCase{"launch", {"/Applications/panel", "--launch"}, true},
                          ModeCase{"launchAfterOthers", {"/Applications/panel", "a", "--launch"}, true},
                          ModeCase{"testRunner", {"/Applications/panel", "--test-runner"}, true},
                          ModeCase{"runTests", {"/Applications/panel", "x", "--run-tests"}, true},
                          ModeCase{"markerAsProgramPath", {"--run-tests"}, true},
                          ModeCase{"testBotAlone", {"/Applications/panel", "--test-bot", "7"}, false},
                          ModeCase{"nearMarker", {"/Applications/panel", "--launched", "-launch"}, false}),
        [](const auto& info) { return info.param.name; });

struct TestBotCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* id;
};

class TestBotIdTest : public ::testing::TestWithParam<TestBotCase> {};

TEST_P(TestBotIdTest, IsTheArgumentAfterTheFirstMarker) {
    Arguments arguments(GetParam().arguments);
    EXPECT_EQ(getTestBotId(arguments.argc(), arguments.argv()), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
        Arguments, TestBotIdTest,
        ::testing::Values(TestBotCase{"none", {"/Applications/panel", "7"}, ""},
                          TestBotCase{"afterMarker", {"/Applications/panel", "--test-bot", "7"}, "7"},
                          TestBotCase{"markerLast", {"/Applications/panel", "7", "--test-bot"}, ""},
                          TestBotCase{"firstMarkerCounts",
                                      {"/Applications/panel", "--test-bot", "7", "--test-bot", "8"},
                                      "7"},
                          TestBotCase{"markerAsProgramPath", {"--test-bot", "9"}, "9"},
                          TestBotCase{"noArgumentsAtAll", {}, ""}),
        [](const auto& info) { return info.param.name; });

struct NameCase {
    const char* name;
    const char* text;
    bool plain;
};

class PlainNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PlainNameTest, StaysInItsFolder) {
    EXPECT_EQ(isPlainName(GetParam().text), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Names, PlainNameTest,
                         ::testing::Values(NameCase{"empty", "", true}, NameCase{"number", "7", true},
                                           NameCase{"dotted", "a.b", true}, NameCase{"dots", "...", true},
                                           NameCase{"dot", ".", false}, NameCase{"dotDot", "..", false},
                                           NameCase{"slash", "a/b", false}, NameCase{"upward", "../x", false},
                                           NameCase{"absolute", "/etc", false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
