// What the input method hands a text view, in Java's terms: the plain text,
// the underlined part of marked text, and ranges as Java's ints.

#include <gtest/gtest.h>

#include <initializer_list>

#include "TextInputRanges.h"

namespace {

using ns::Ref;

class TextInputRangesTest : public ::testing::Test {
protected:
    // Marked text of runs of the given lengths, each with the underline
    // style given (nullptr: no underline attribute).
    struct Run {
        const char* text;
        ns::NSObject* underline;
    };
    ns::NSAttributedString* markedText(std::initializer_list<Run> runs) {
        auto* text = ns::NSMutableAttributedString::alloc()->init();
        for (const Run& run : runs) {
            ns::NSDictionary* attributes =
                    run.underline == nullptr ? nullptr
                                             : ns::NSDictionary::dictionaryWithObjectsForKeys(
                                                       {{NSUnderlineStyleAttributeName, run.underline}});
            auto piece = Ref<ns::NSAttributedString>::adopt(ns::NSAttributedString::alloc()->initWithString(
                    ns::NSString::stringWithUTF8String(run.text), attributes));
            text->appendAttributedString(piece.get());
        }
        return ns::autoreleased(static_cast<ns::NSAttributedString*>(text));
    }

    static ns::NSNumber* style(NSInteger value) { return ns::NSNumber::numberWithInteger(value); }

    ns::NSAutoreleasePool mPool;
};

void expectRange(NSRange range, NSUInteger location, NSUInteger length) {
    EXPECT_EQ(range.location, location);
    EXPECT_EQ(range.length, length);
}

TEST_F(TextInputRangesTest, APlainStringIsUnderlinedWhole) {
    expectRange(TextInputRanges::underlinedRangeOf(NSSTR("kana")), 0, 4);
    expectRange(TextInputRanges::underlinedRangeOf(NSSTR("")), 0, 0);
}

TEST_F(TextInputRangesTest, TheUnderlinedRunOfAttributedMarkedTextIsTheUnderlinedRange) {
    // The clause being converted is underlined; those around it are not.
    expectRange(TextInputRanges::underlinedRangeOf(
                        markedText({{"ab", nullptr}, {"cde", style(NSUnderlineStyleThick)}, {"f", nullptr}})),
                2, 3);
    // Of several underlined runs, the last counts; a zero style is no underline.
    expectRange(TextInputRanges::underlinedRangeOf(markedText({{"ab", style(NSUnderlineStyleSingle)},
                                                               {"cd", style(NSUnderlineStyleThick)},
                                                               {"e", style(NSUnderlineStyleNone)}})),
                2, 2);
}

TEST_F(TextInputRangesTest, AttributedMarkedTextWithoutUnderlineIsUnderlinedWhole) {
    expectRange(TextInputRanges::underlinedRangeOf(markedText({{"ab", nullptr}, {"c", style(0)}})), 0, 3);
    expectRange(TextInputRanges::underlinedRangeOf(markedText({})), 0, 0);
}

TEST_F(TextInputRangesTest, AttributedTextIsPassedOnAsItsCharacters) {
    EXPECT_STREQ(TextInputRanges::plainStringOf(markedText({{"ab", nullptr}, {"c", style(1)}}))->UTF8String(),
                 "abc");
    EXPECT_STREQ(TextInputRanges::plainStringOf(NSSTR("xy"))->UTF8String(), "xy");
    EXPECT_EQ(TextInputRanges::plainStringOf(ns::NSNumber::numberWithInt(3)), nullptr);
    EXPECT_EQ(TextInputRanges::plainStringOf(nullptr), nullptr);
}

TEST_F(TextInputRangesTest, JavaTakesTheLowHalfOfARangeValue) {
    EXPECT_EQ(TextInputRanges::javaRangeValue(static_cast<NSUInteger>(NSNotFound)), -1);
    EXPECT_EQ(TextInputRanges::javaRangeValue(7), 7);
    EXPECT_EQ(TextInputRanges::javaRangeValue(0x1'0000'0005ul), 5);
}

}  // namespace
