// The Foundation stand-in's strings, numbers and exceptions.

#include <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LeakCheck.h"

namespace {

using foundation_test::LeakCheckedTest;

class StringTest : public LeakCheckedTest {};

std::vector<unichar> unitsOf(ns::NSString* string) {
    std::vector<unichar> units(string->length());
    string->getCharacters(units.data(), NSMakeRange(0, units.size()));
    return units;
}

TEST_F(StringTest, LengthCountsUtf16Units) {
    ns::NSString* string = ns::NSString::stringWithUTF8String("a\xC3\xA9\xF0\x9F\x98\x80");

    EXPECT_EQ(string->length(), 4u);
    EXPECT_EQ(unitsOf(string), (std::vector<unichar>{'a', 0x00E9, 0xD83D, 0xDE00}));
    EXPECT_EQ(string->characterAtIndex(2), 0xD83D);
    EXPECT_STREQ(string->UTF8String(), "a\xC3\xA9\xF0\x9F\x98\x80");
}

TEST_F(StringTest, MadeFromUnitsGivesUtf8WithLoneSurrogatesReplaced) {
    const unichar units[] = {'x', 0xDE00, 0x20AC};
    ns::NSString* string = ns::NSString::stringWithCharacters(units, 3);

    EXPECT_EQ(string->length(), 3u);
    EXPECT_STREQ(string->UTF8String(), "x\xEF\xBF\xBD\xE2\x82\xAC");
}

TEST_F(StringTest, TextThatIsNotUtf8GivesNil) {
    EXPECT_EQ(ns::NSString::stringWithUTF8String("a\xC0\xAF"), nullptr);
    EXPECT_EQ(ns::NSString::stringWithUTF8String(nullptr), nullptr);
}

TEST_F(StringTest, IndexPastTheEndRaisesRangeException) {
    ns::NSString* string = ns::NSString::stringWithUTF8String("ab");
    try {
        string->characterAtIndex(2);
        FAIL() << "no exception";
    } catch (const ns::Exception& exception) {
        EXPECT_EQ(exception.name(), "NSRangeException");
        EXPECT_EQ(std::string(exception.what()), "NSRangeException: " + exception.reason());
    }
    unichar buffer[2];
    EXPECT_THROW(string->getCharacters(buffer, NSMakeRange(1, 2)), ns::Exception);
}

TEST_F(StringTest, EqualStringsHaveEqualHashes) {
    ns::NSString* first = ns::NSString::stringWithUTF8String("Tavro");
    const unichar units[] = {'T', 'a', 'v', 'r', 'o'};
    ns::NSString* second = ns::NSString::stringWithCharacters(units, 5);

    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isEqual(second));
    EXPECT_TRUE(first->isEqualToString(second));
    EXPECT_EQ(first->hash(), second->hash());
    EXPECT_FALSE(first->isEqualToString(ns::NSString::stringWithUTF8String("Tavr")));
    EXPECT_FALSE(first->isEqual(ns::NSNumber::numberWithInt(1)));
}

TEST_F(StringTest, ConstantsAreMadeOncePerText) {
    ns::NSString* constant = NSSTR("NSScreenNumber");

    EXPECT_EQ(NSSTR("NSScreenNumber"), constant);
    EXPECT_TRUE(constant->isEqualToString(ns::NSString::stringWithUTF8String("NSScreenNumber")));
    EXPECT_EQ(ns::NSString::string()->length(), 0u);
}

TEST_F(StringTest, BridgesToItsCFString) {
    CFStringRef bridged = CFSTR("bridge");
    ns::NSString* string = ns::NSString::stringWithCFString(bridged);

    EXPECT_EQ(string->cfString(), bridged);
    EXPECT_STREQ(string->UTF8String(), "bridge");
}

struct PathExtensionCase {
    const char* path;
    const char* extension;
};

class PathExtensionTest : public LeakCheckedTest, public ::testing::WithParamInterface<PathExtensionCase> {};

TEST_P(PathExtensionTest, IsWhatFollowsTheLastDotOfTheLastComponent) {
    EXPECT_STREQ(ns::NSString::stringWithUTF8String(GetParam().path)->pathExtension()->UTF8String(),
                 GetParam().extension);
}

INSTANTIATE_TEST_SUITE_P(
        Paths, PathExtensionTest,
        ::testing::Values(PathExtensionCase{"/tmp/scratch.tiff", "tiff"},
                          PathExtensionCase{".scratch.tiff", "tiff"},
                          PathExtensionCase{"take.wav.hxs", "hxs"}, PathExtensionCase{"/tmp/folder.d/", "d"},
                          PathExtensionCase{"/tmp/scratch", ""}, PathExtensionCase{"/tmp.d/scratch", ""},
                          PathExtensionCase{"/tmp/", ""}, PathExtensionCase{"/home/.profile", ""},
                          PathExtensionCase{"take.", ""}, PathExtensionCase{"", ""}));

TEST_F(StringTest, AppendingAnExtensionAddsItToTheLastComponent) {
    ns::NSString* wav = NSSTR("wav");

    EXPECT_STREQ(NSSTR("take")->stringByAppendingPathExtension(wav)->UTF8String(), "take.wav");
    EXPECT_STREQ(NSSTR("take.wav")->stringByAppendingPathExtension(NSSTR("hxs"))->UTF8String(),
                 "take.wav.hxs");
    EXPECT_STREQ(NSSTR("/tmp/takes//")->stringByAppendingPathExtension(wav)->UTF8String(), "/tmp/takes.wav");
}

struct NumberCase {
    const char* name;
    ns::NSNumber* (*make)();
    bool boolValue;
    int intValue;
    long integerValue;
    unsigned int unsignedIntValue;
    double doubleValue;
};

class NumberTest : public LeakCheckedTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberTest, ReadsAsEveryKindOfNumber) {
    ns::NSNumber* number = GetParam().make();

    EXPECT_EQ(number->boolValue(), GetParam().boolValue);
    EXPECT_EQ(number->intValue(), GetParam().intValue);
    EXPECT_EQ(number->integerValue(), GetParam().integerValue);
    EXPECT_EQ(number->unsignedIntValue(), GetParam().unsignedIntValue);
    EXPECT_EQ(number->doubleValue(), GetParam().doubleValue);
}

INSTANTIATE_TEST_SUITE_P(
        Numbers, NumberTest,
        ::testing::Values(
                NumberCase{"True", [] { return ns::NSNumber::numberWithBool(true); }, true, 1, 1, 1, 1.0},
                NumberCase{"NegativeInt", [] { return ns::NSNumber::numberWithInt(-3); }, true, -3, -3,
                           4294967293u, -3.0},
                NumberCase{"LargeUnsigned", [] { return ns::NSNumber::numberWithUnsignedInt(4000000000u); },
                           true, -294967296, 4000000000l, 4000000000u, 4e9},
                NumberCase{"RealIsTruncated", [] { return ns::NSNumber::numberWithDouble(-2.75); }, true, -2,
                           -2, 0u, -2.75},
                NumberCase{"HugeRealSaturates", [] { return ns::NSNumber::numberWithDouble(1e300); }, true,
                           2147483647, 9223372036854775807l, 4294967295u, 1e300},
                NumberCase{"Zero", [] { return ns::NSNumber::numberWithDouble(0.0); }, false, 0, 0, 0, 0.0}),
        [](const auto& info) { return std::string(info.param.name); });

TEST_F(StringTest, NumbersOfEqualValueAreEqual) {
    ns::NSNumber* integer = ns::NSNumber::numberWithInt(3);

    EXPECT_TRUE(integer->isEqual(ns::NSNumber::numberWithDouble(3.0)));
    EXPECT_EQ(integer->hash(), ns::NSNumber::numberWithDouble(3.0)->hash());
    EXPECT_FALSE(integer->isEqual(ns::NSNumber::numberWithDouble(3.5)));
    EXPECT_EQ(ns::NSNumber::numberWithDouble(0.5)->floatValue(), 0.5f);
}

}  // namespace

TEST_F(StringTest, AttributedStringsKeepTheirRunsWhenAppended) {
    ns::NSString* bold = NSSTR("Bold");
    auto* attributes =
            ns::NSDictionary::dictionaryWithObjectsForKeys({{bold, ns::NSNumber::numberWithInt(1)}});
    auto plain = ns::Ref<ns::NSAttributedString>::adopt(
            ns::NSAttributedString::alloc()->initWithString(NSSTR("ab")));
    auto strong = ns::Ref<ns::NSAttributedString>::adopt(
            ns::NSAttributedString::alloc()->initWithString(NSSTR("cde"), attributes));
    auto text = ns::Ref<ns::NSMutableAttributedString>::adopt(ns::NSMutableAttributedString::alloc()->init());
    text->appendAttributedString(plain.get());
    text->appendAttributedString(strong.get());
    text->appendAttributedString(plain.get());

    EXPECT_STREQ(text->string()->UTF8String(), "abcdeab");
    NSRange run{};
    EXPECT_EQ(text->attributeAtIndex(bold, 1, &run), nullptr);
    EXPECT_EQ(run.location, 0u);
    EXPECT_EQ(run.length, 2u);
    ns::NSObject* value = text->attributeAtIndex(bold, 4, &run);
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->isEqual(ns::NSNumber::numberWithInt(1)));
    EXPECT_EQ(run.location, 2u);
    EXPECT_EQ(run.length, 3u);
    EXPECT_EQ(text->attributeAtIndex(bold, 5, &run), nullptr);
    EXPECT_EQ(run.location, 5u);
    EXPECT_EQ(run.length, 2u);
    EXPECT_THROW(text->attributeAtIndex(bold, 7, nullptr), ns::Exception);
}
