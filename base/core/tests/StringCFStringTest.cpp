#include <gtest/gtest.h>

#include "base/core/String.h"
#include "base/core/StringBuilder.h"

using namespace base::core;

namespace {

CFStringRef cfString(std::initializer_list<UniChar> units) {
    return CFStringCreateWithCharacters(kCFAllocatorDefault, units.begin(),
                                        static_cast<CFIndex>(units.size()));
}

struct CFCase {
    const char* name;
    std::initializer_list<UniChar> units;
    std::u32string expected;
};

class StringFromCFStringTest : public ::testing::TestWithParam<CFCase> {};

TEST_P(StringFromCFStringTest, OneCodePointPerUnit) {
    CFStringRef text = cfString(GetParam().units);
    String string(text);
    StringBuilder builder("x");
    builder.append(text);
    CFRelease(text);
    EXPECT_EQ(std::u32string(string.begin(), string.end()), GetParam().expected);
    EXPECT_EQ(std::u32string(builder.data(), builder.length()), U"x" + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Units, StringFromCFStringTest,
                         ::testing::Values(CFCase{"ascii", {'a', 'b'}, U"ab"},
                                           // Surrogates stay two code points.
                                           CFCase{"surrogatePair", {0xD83D, 0xDE00}, U"\xD83D\xDE00"},
                                           CFCase{"stopsAtUnitZero", {'a', 0, 'b'}, U"a"},
                                           CFCase{"empty", {}, U""}),
                         [](const auto& info) { return info.param.name; });

TEST(StringFromCFString, NullIsEmpty) {
    EXPECT_TRUE(String(static_cast<CFStringRef>(nullptr)).isEmpty());
    StringBuilder builder;
    builder.append(static_cast<CFStringRef>(nullptr));
    EXPECT_TRUE(builder.isEmpty());
}

TEST(StringCFStringRefHelper, ViewsTheStringAndReleasesIt) {
    const Char text[] = {'a', 0xE9, 0x1F600};
    CFStringRef viewed;
    {
        StringCFStringRefHelper helper(String(text, 3));
        viewed = helper.get();
        ASSERT_NE(viewed, nullptr);
        ASSERT_EQ(CFStringGetLength(viewed), 4);
        EXPECT_EQ(CFStringGetCharacterAtIndex(viewed, 1), 0xE9);
        EXPECT_EQ(CFStringGetCharacterAtIndex(viewed, 2), 0xD83D);
        EXPECT_EQ(CFStringGetCharacterAtIndex(viewed, 3), 0xDE00);
        CFRetain(viewed);
        EXPECT_EQ(CFGetRetainCount(viewed), 2);
    }
    // The helper gave back its own reference only.
    EXPECT_EQ(CFGetRetainCount(viewed), 1);
    CFRelease(viewed);
}

}  // namespace
