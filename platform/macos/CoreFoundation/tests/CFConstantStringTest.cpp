// The CoreFoundation stand-in's string equality and constant strings.

#include <CoreFoundation/CoreFoundation.h>
#include <gtest/gtest.h>

#include <string>

#include "standin/CoreFoundationControl.h"

namespace {

struct EqualityCase {
    const char* name;
    const char* first;
    const char* second;
    bool equal;
};

class CFEqualTest : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(CFEqualTest, ComparesTheUnits) {
    CFStringRef first =
            CFStringCreateWithCString(kCFAllocatorDefault, GetParam().first, kCFStringEncodingUTF8);
    CFStringRef second =
            CFStringCreateWithCString(kCFAllocatorDefault, GetParam().second, kCFStringEncodingUTF8);

    EXPECT_EQ(CFEqual(first, second), GetParam().equal);
    EXPECT_EQ(CFEqual(second, first), GetParam().equal);
    CFRelease(first);
    CFRelease(second);
}

INSTANTIATE_TEST_SUITE_P(Strings, CFEqualTest,
                         ::testing::Values(EqualityCase{"SameText", "DAW", "DAW", true},
                                           EqualityCase{"BothEmpty", "", "", true},
                                           EqualityCase{"OtherCase", "DAW", "daw", false},
                                           EqualityCase{"Prefix", "DAW", "DAW 2", false},
                                           EqualityCase{"EmptyAndNot", "", "a", false},
                                           EqualityCase{"SameUnitsFromOtherBytes", "\xC3\xA9", "\xC3\xA9",
                                                        true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CFConstantStringTest, OneTextIsOneObject) {
    EXPECT_EQ(CFSTR("Input"), CFSTR("Input"));
    EXPECT_NE(CFSTR("Input"), CFSTR("Output"));
}

TEST(CFConstantStringTest, EqualsAMadeStringOfTheSameText) {
    CFStringRef made =
            CFStringCreateWithCString(kCFAllocatorDefault, "Tavro \xE2\x82\xAC", kCFStringEncodingUTF8);

    EXPECT_TRUE(CFEqual(CFSTR("Tavro \xE2\x82\xAC"), made));
    EXPECT_EQ(CFStringGetLength(CFSTR("Tavro \xE2\x82\xAC")), 7);
    CFRelease(made);
}

TEST(CFConstantStringTest, OutlivesItsReleasesAndIsNotALiveObject) {
    const CFIndex liveBefore = standin::cf::liveObjectCount();
    CFStringRef constant = CFSTR("released often");
    for (int i = 0; i < 5; ++i) {
        CFRelease(constant);
    }

    EXPECT_EQ(CFStringGetLength(constant), 14);
    EXPECT_EQ(standin::cf::liveObjectCount(), liveBefore);
}

TEST(CFConstantStringTest, IsMadeEvenWhenCreationsFail) {
    standin::cf::failNextCreations(1);

    EXPECT_NE(CFSTR("made while creations fail"), nullptr);
    standin::cf::clearInjectedFailures();
}

}  // namespace
