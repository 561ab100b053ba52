// The CoreFoundation stand-in's strings: UTF-8 decoding, UTF-16 access and
// retain counting, and its control side.

#include <CoreFoundation/CoreFoundation.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin/CFText.h"
#include "standin/CoreFoundationControl.h"

namespace {

std::vector<UniChar> unitsOf(CFStringRef string) {
    std::vector<UniChar> units(static_cast<size_t>(CFStringGetLength(string)));
    CFStringGetCharacters(string, CFRangeMake(0, CFStringGetLength(string)), units.data());
    return units;
}

class CFStringTest : public ::testing::Test {
protected:
    void SetUp() override { mLiveBefore = standin::cf::liveObjectCount(); }
    void TearDown() override {
        standin::cf::clearInjectedFailures();
        EXPECT_EQ(standin::cf::liveObjectCount(), mLiveBefore) << "a string was leaked";
    }

private:
    CFIndex mLiveBefore = 0;
};

struct Utf8Case {
    const char* name;
    const char* utf8;
    std::vector<UniChar> utf16;
};

class CFStringFromUtf8Test : public CFStringTest, public ::testing::WithParamInterface<Utf8Case> {};

TEST_P(CFStringFromUtf8Test, HoldsTheUtf16Units) {
    CFStringRef string =
            CFStringCreateWithCString(kCFAllocatorDefault, GetParam().utf8, kCFStringEncodingUTF8);
    ASSERT_NE(string, nullptr);

    EXPECT_EQ(unitsOf(string), GetParam().utf16);
    CFRelease(string);
}

INSTANTIATE_TEST_SUITE_P(
        Texts, CFStringFromUtf8Test,
        ::testing::Values(Utf8Case{"Empty", "", {}}, Utf8Case{"Ascii", "Tavro", {'T', 'a', 'v', 'r', 'o'}},
                          Utf8Case{"TwoByte", "\xC3\xA9", {0x00E9}},
                          Utf8Case{"ThreeByte", "\xE2\x82\xAC", {0x20AC}},
                          Utf8Case{"FourByteIsASurrogatePair", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
                          Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
                          Utf8Case{"Mixed", "a\xC3\xA9z", {'a', 0x00E9, 'z'}}),
        [](const auto& info) { return std::string(info.param.name); });

struct InvalidUtf8Case {
    const char* name;
    const char* bytes;
};

class CFStringFromInvalidUtf8Test : public CFStringTest,
                                    public ::testing::WithParamInterface<InvalidUtf8Case> {};

TEST_P(CFStringFromInvalidUtf8Test, IsNull) {
    EXPECT_EQ(CFStringCreateWithCString(kCFAllocatorDefault, GetParam().bytes, kCFStringEncodingUTF8),
              nullptr);
}

INSTANTIATE_TEST_SUITE_P(Bytes, CFStringFromInvalidUtf8Test,
                         ::testing::Values(InvalidUtf8Case{"LoneContinuation", "a\x80"},
                                           InvalidUtf8Case{"TruncatedAtEnd", "a\xE2\x82"},
                                           InvalidUtf8Case{"MissingContinuation", "\xC3z"},
                                           InvalidUtf8Case{"OverlongTwoByte", "\xC0\xAF"},
                                           InvalidUtf8Case{"OverlongThreeByte", "\xE0\x80\xAF"},
                                           InvalidUtf8Case{"Surrogate", "\xED\xA0\x80"},
                                           InvalidUtf8Case{"AboveHighestCodePoint", "\xF4\x90\x80\x80"},
                                           InvalidUtf8Case{"NeverALead", "\xFF"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CFStringTest, OtherEncodingsAreNotKnown) {
    EXPECT_EQ(CFStringCreateWithCString(kCFAllocatorDefault, "abc", 0), nullptr);
}

TEST_F(CFStringTest, CreateWithCharactersCopiesThem) {
    UniChar characters[] = {'H', 0xD83D, 0xDE00, 'x'};
    CFStringRef string = CFStringCreateWithCharacters(kCFAllocatorDefault, characters, 3);
    characters[0] = 'Z';

    EXPECT_EQ(unitsOf(string), (std::vector<UniChar>{'H', 0xD83D, 0xDE00}));
    CFRelease(string);
}

TEST_F(CFStringTest, NoCharactersMakeTheEmptyString) {
    CFStringRef string = CFStringCreateWithCharacters(kCFAllocatorDefault, nullptr, 0);

    EXPECT_EQ(CFStringGetLength(string), 0);
    CFRelease(string);
}

TEST_F(CFStringTest, PartsAreReadByRangeAndIndex) {
    CFStringRef string =
            CFStringCreateWithCString(kCFAllocatorDefault, "abcd\xE2\x82\xAC", kCFStringEncodingUTF8);
    UniChar middle[3] = {};
    CFStringGetCharacters(string, CFRangeMake(2, 3), middle);

    EXPECT_EQ(std::vector<UniChar>(middle, middle + 3), (std::vector<UniChar>{'c', 'd', 0x20AC}));
    EXPECT_EQ(CFStringGetCharacterAtIndex(string, 0), 'a');
    EXPECT_EQ(CFStringGetCharacterAtIndex(string, 4), 0x20AC);
    CFRelease(string);
}

TEST_F(CFStringTest, LastReleaseFreesTheString) {
    CFStringRef string = CFStringCreateWithCString(kCFAllocatorDefault, "x", kCFStringEncodingUTF8);
    const CFIndex liveWithString = standin::cf::liveObjectCount();
    EXPECT_EQ(CFGetRetainCount(string), 1);

    EXPECT_EQ(CFRetain(string), string);
    EXPECT_EQ(CFGetRetainCount(string), 2);
    CFRelease(string);
    EXPECT_EQ(CFGetRetainCount(string), 1);
    EXPECT_EQ(standin::cf::liveObjectCount(), liveWithString);
    CFRelease(string);
    EXPECT_EQ(standin::cf::liveObjectCount(), liveWithString - 1);
}

TEST_F(CFStringTest, InjectedFailuresMakeTheNextCreationsNull) {
    standin::cf::failNextCreations(2);

    EXPECT_EQ(CFStringCreateWithCString(kCFAllocatorDefault, "x", kCFStringEncodingUTF8), nullptr);
    const UniChar unit = 'y';
    EXPECT_EQ(CFStringCreateWithCharacters(kCFAllocatorDefault, &unit, 1), nullptr);
    CFStringRef third = CFStringCreateWithCharacters(kCFAllocatorDefault, &unit, 1);
    EXPECT_NE(third, nullptr);
    CFRelease(third);
}

struct Utf16Case {
    const char* name;
    std::vector<UniChar> units;
    const char* utf8;
};

class CFStringToUtf8Test : public CFStringTest, public ::testing::WithParamInterface<Utf16Case> {};

TEST_P(CFStringToUtf8Test, GivesTheOtherStandInsUtf8) {
    const std::vector<UniChar>& units = GetParam().units;
    CFStringRef string = CFStringCreateWithCharacters(kCFAllocatorDefault, units.data(),
                                                      static_cast<CFIndex>(units.size()));

    EXPECT_EQ(standin::cf::utf8Of(string), GetParam().utf8);
    CFRelease(string);
}

INSTANTIATE_TEST_SUITE_P(
        Units, CFStringToUtf8Test,
        ::testing::Values(Utf16Case{"Empty", {}, ""}, Utf16Case{"Ascii", {'H', 'x'}, "Hx"},
                          Utf16Case{"TwoAndThreeBytes", {0x00E9, 0x20AC}, "\xC3\xA9\xE2\x82\xAC"},
                          Utf16Case{"SurrogatePair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
                          Utf16Case{"LoneHighSurrogate",
                                    {'a', 0xD83D, 'b'},
                                    "a\xEF\xBF\xBD"
                                    "b"},
                          Utf16Case{"LoneLowSurrogate", {0xDE00}, "\xEF\xBF\xBD"}),
        [](const auto& info) { return std::string(info.param.name); });

struct MisuseCase {
    const char* name;
    void (*misuse)();
    const char* message;
};

class CFMisuseTest : public ::testing::TestWithParam<MisuseCase> {};

TEST_P(CFMisuseTest, EndsTheProcessNamingTheCall) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(GetParam().misuse(), GetParam().message);
}

CFStringRef abc() {
    return CFStringCreateWithCString(kCFAllocatorDefault, "abc", kCFStringEncodingUTF8);
}

INSTANTIATE_TEST_SUITE_P(
        Calls, CFMisuseTest,
        ::testing::Values(MisuseCase{"ReleaseNull", [] { CFRelease(nullptr); }, "CFRelease: NULL object"},
                          MisuseCase{"RangePastTheEnd",
                                     [] {
                                         UniChar buffer[4];
                                         CFStringGetCharacters(abc(), CFRangeMake(1, 3), buffer);
                                     },
                                     "CFStringGetCharacters: range out of bounds"},
                          MisuseCase{"IndexAtTheEnd", [] { CFStringGetCharacterAtIndex(abc(), 3); },
                                     "CFStringGetCharacterAtIndex: index out of bounds"},
                          MisuseCase{"CountWithoutCharacters",
                                     [] { CFStringCreateWithCharacters(kCFAllocatorDefault, nullptr, 2); },
                                     "CFStringCreateWithCharacters: no characters for the count"}),
        [](const auto& info) { return std::string(info.param.name); });

}  // namespace
