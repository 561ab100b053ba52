// Key codes of the characters of key events, modifier bits, caps lock and
// mouse buttons in Java's vocabulary.

#include <gtest/gtest.h>

#include <string>

#include "HXKeyboardInput.h"

namespace {

ns::NSString* charactersOf(const std::u16string& text) {
    return ns::NSString::stringWithCharacters(reinterpret_cast<const unichar*>(text.data()), text.size());
}

struct KeyCase {
    const char* name;
    unsigned short keyCode;
    std::u16string characters;
    int expected;
};

class TranslateKeyCodeTest : public ::testing::TestWithParam<KeyCase> {
protected:
    ns::NSAutoreleasePool mPool;
};

TEST_P(TranslateKeyCodeTest, GivesJavasCode) {
    EXPECT_EQ(HXKeyboardInput::translateKeyCode(GetParam().keyCode, charactersOf(GetParam().characters)),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
        Keys, TranslateKeyCodeTest,
        ::testing::Values(
                KeyCase{"CapsLockWhateverItsCharacters", 57, u"a", 122},
                KeyCase{"CapsLockWithout", 57, u"", 122}, KeyCase{"NoCharacters", 0, u"", 0},
                KeyCase{"OnlyTheFirstUnitCounts", 0, u"bz", 2}, KeyCase{"KeypadEnter", 76, u"\u0003", 94},
                KeyCase{"Tab", 48, u"\t", 126}, KeyCase{"Return", 36, u"\r", 124},
                KeyCase{"Escape", 53, u"\u001B", 130}, KeyCase{"Space", 49, u" ", 125},
                KeyCase{"Exclamation", 18, u"!", 37}, KeyCase{"Quote", 39, u"\"", 38},
                KeyCase{"Hash", 20, u"#", 39}, KeyCase{"Dollar", 21, u"$", 40},
                KeyCase{"Percent", 23, u"%", 41}, KeyCase{"Ampersand", 26, u"&", 42},
                KeyCase{"Apostrophe", 39, u"'", 43}, KeyCase{"OpenParenthesis", 25, u"(", 44},
                KeyCase{"CloseParenthesis", 29, u")", 45}, KeyCase{"AsteriskOfTheKeypad", 67, u"*", 98},
                KeyCase{"AsteriskOfTheMainBlock", 28, u"*", 46}, KeyCase{"PlusOfTheKeypad", 69, u"+", 95},
                KeyCase{"PlusOfTheMainBlock", 24, u"+", 47},
                KeyCase{"CommaOfTheKeypadDecimalKey", 65, u",", 92},
                KeyCase{"CommaOfTheMainBlock", 43, u",", 48}, KeyCase{"MinusOfTheKeypad", 78, u"-", 96},
                KeyCase{"MinusOfTheMainBlock", 27, u"-", 49}, KeyCase{"FullStopOfTheKeypad", 65, u".", 50},
                KeyCase{"FullStopOfTheMainBlock", 47, u".", 50}, KeyCase{"SlashOfTheKeypad", 75, u"/", 97},
                KeyCase{"SlashOfTheMainBlock", 44, u"/", 51}, KeyCase{"Seven", 26, u"7", 34},
                KeyCase{"SevenOfTheKeypad", 89, u"7", 89}, KeyCase{"ZeroOfTheKeypad", 82, u"0", 82},
                KeyCase{"NineOfTheMainBlock", 25, u"9", 36}, KeyCase{"DigitOnKey80", 80, u"1", 83},
                KeyCase{"DigitOnKey79", 79, u"1", 28}, KeyCase{"Colon", 41, u":", 53},
                KeyCase{"Semicolon", 41, u";", 54}, KeyCase{"Less", 43, u"<", 55},
                KeyCase{"EqualsOfTheKeypad", 81, u"=", 93}, KeyCase{"EqualsOfTheMainBlock", 24, u"=", 56},
                KeyCase{"Greater", 47, u">", 57}, KeyCase{"Question", 44, u"?", 58},
                KeyCase{"At", 19, u"@", 59}, KeyCase{"CapitalA", 0, u"A", 1}, KeyCase{"SmallZ", 6, u"z", 26},
                KeyCase{"CapitalZ", 6, u"Z", 26}, KeyCase{"OpenBracket", 33, u"[", 60},
                KeyCase{"Backslash", 42, u"\\", 52}, KeyCase{"CloseBracket", 30, u"]", 61},
                KeyCase{"Caret", 22, u"^", 63}, KeyCase{"Underscore", 27, u"_", 64},
                KeyCase{"Grave", 50, u"`", 68}, KeyCase{"OpenBrace", 33, u"{", 70},
                KeyCase{"VerticalBar", 42, u"|", 72}, KeyCase{"CloseBrace", 30, u"}", 71},
                KeyCase{"Tilde", 50, u"~", 73}, KeyCase{"ForwardDelete", 117, u"\u007F", 128},
                KeyCase{"Backspace", 51, u"\u007F", 127}, KeyCase{"Section", 10, u"\u00A7", 65},
                KeyCase{"AcuteAccent", 24, u"\u00B4", 66}, KeyCase{"AUmlaut", 39, u"\u00E4", 74},
                KeyCase{"OUmlaut", 41, u"\u00F6", 75}, KeyCase{"UUmlaut", 33, u"\u00FC", 76},
                KeyCase{"ARing", 33, u"\u00E5", 77}, KeyCase{"EAcute", 19, u"\u00E9", 214},
                KeyCase{"AGrave", 29, u"\u00E0", 215}, KeyCase{"EGrave", 26, u"\u00E8", 216},
                KeyCase{"UGrave", 39, u"\u00F9", 217}, KeyCase{"CCedilla", 25, u"\u00E7", 218},
                KeyCase{"CapitalAUmlautHasNoCode", 39, u"\u00C4", 0},
                KeyCase{"HangulGiyeok", 14, u"\u3131", 18}, KeyCase{"HangulNieun", 3, u"\u3134", 19},
                KeyCase{"HangulDigeut", 2, u"\u3137", 5}, KeyCase{"HangulRieul", 5, u"\u3139", 6},
                KeyCase{"HangulMieum", 0, u"\u3141", 1}, KeyCase{"HangulBieup", 12, u"\u3142", 17},
                KeyCase{"HangulSiot", 17, u"\u3145", 20}, KeyCase{"HangulIeung", 2, u"\u3147", 4},
                KeyCase{"HangulJieut", 13, u"\u3148", 23}, KeyCase{"HangulChieut", 8, u"\u314A", 3},
                KeyCase{"HangulKieuk", 6, u"\u314B", 26}, KeyCase{"HangulTieut", 7, u"\u314C", 24},
                KeyCase{"HangulPieup", 9, u"\u314D", 22}, KeyCase{"HangulHieuh", 5, u"\u314E", 7},
                KeyCase{"HangulA", 40, u"\u314F", 11}, KeyCase{"HangulAe", 31, u"\u3150", 15},
                KeyCase{"HangulYa", 34, u"\u3151", 9}, KeyCase{"HangulEo", 38, u"\u3153", 10},
                KeyCase{"HangulE", 35, u"\u3154", 16}, KeyCase{"HangulYeo", 32, u"\u3155", 21},
                KeyCase{"HangulO", 4, u"\u3157", 8}, KeyCase{"HangulYo", 16, u"\u315B", 25},
                KeyCase{"HangulU", 45, u"\u315C", 14}, KeyCase{"HangulYu", 11, u"\u3160", 2},
                KeyCase{"HangulEu", 46, u"\u3161", 13}, KeyCase{"HangulI", 37, u"\u3163", 12},
                KeyCase{"HangulOutsideTheLayout", 0, u"\u3132", 0}, KeyCase{"UpArrow", 126, u"\uF700", 142},
                KeyCase{"DownArrow", 125, u"\uF701", 143}, KeyCase{"LeftArrow", 123, u"\uF702", 144},
                KeyCase{"RightArrow", 124, u"\uF703", 145}, KeyCase{"F1", 122, u"\uF704", 151},
                KeyCase{"F12", 111, u"\uF70F", 162}, KeyCase{"F30", 0, u"\uF721", 180},
                KeyCase{"Insert", 114, u"\uF727", 129}, KeyCase{"DeleteFunctionKey", 117, u"\uF728", 128},
                KeyCase{"Home", 115, u"\uF729", 148}, KeyCase{"End", 119, u"\uF72B", 149},
                KeyCase{"PageUp", 116, u"\uF72C", 146}, KeyCase{"PageDown", 121, u"\uF72D", 147},
                KeyCase{"F730", 0, u"\uF730", 183}, KeyCase{"F732", 0, u"\uF732", 141},
                KeyCase{"F734", 0, u"\uF734", 182}, KeyCase{"F735", 0, u"\uF735", 137},
                KeyCase{"F738", 0, u"\uF738", 131}, KeyCase{"F73F", 0, u"\uF73F", 185},
                KeyCase{"F740", 0, u"\uF740", 184}, KeyCase{"F743", 0, u"\uF743", 135},
                KeyCase{"F744", 0, u"\uF744", 136}, KeyCase{"F746", 0, u"\uF746", 139},
                KeyCase{"F722HasNoCode", 0, u"\uF722", 0}, KeyCase{"Euro", 14, u"\u20AC", 0}),
        [](const auto& info) { return std::string(info.param.name); });

TEST(TranslateKeyCode, EveryLetterAndDigitHasItsCode) {
    ns::NSAutoreleasePool pool;
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
        EXPECT_EQ(HXKeyboardInput::translateKeyCode(0, charactersOf(std::u16string(1, letter))),
                  letter - u'a' + 1);
        EXPECT_EQ(HXKeyboardInput::translateKeyCode(0, charactersOf(std::u16string(1, letter - 32))),
                  letter - u'a' + 1);
    }
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        const std::u16string text(1, digit);
        EXPECT_EQ(HXKeyboardInput::translateKeyCode(18, charactersOf(text)), 27 + (digit - u'0'));
        EXPECT_EQ(HXKeyboardInput::translateKeyCode(82, charactersOf(text)), 82 + (digit - u'0'));
    }
    for (char16_t functionKey = 0xF704; functionKey <= 0xF721; ++functionKey) {
        EXPECT_EQ(HXKeyboardInput::translateKeyCode(0, charactersOf(std::u16string(1, functionKey))),
                  151 + (functionKey - 0xF704));
    }
}

struct FlagsCase {
    const char* name;
    NSUInteger flags;
    int modifiers;
    bool capsLock;
};

class ModifierTest : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(ModifierTest, GivesJavasModifierBitsAndCapsLock) {
    EXPECT_EQ(HXKeyboardInput::translateNativeModifier(GetParam().flags), GetParam().modifiers);
    EXPECT_EQ(HXKeyboardInput::isCapsLockPressed(GetParam().flags), GetParam().capsLock);
}

INSTANTIATE_TEST_SUITE_P(Flags, ModifierTest,
                         ::testing::Values(FlagsCase{"None", 0, 0, false},
                                           FlagsCase{"Shift", 1ul << 17, 1, false},
                                           FlagsCase{"Control", 1ul << 18, 2, false},
                                           FlagsCase{"Option", 1ul << 19, 8, false},
                                           FlagsCase{"Command", 1ul << 20, 4, false},
                                           FlagsCase{"ShiftAndCommand", (1ul << 17) | (1ul << 20), 5, false},
                                           FlagsCase{"CapsLockAlone", 1ul << 16, 0, true},
                                           FlagsCase{"AllWithOtherBits", 0xFFFFFFFFul, 15, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MaskCase {
    const char* name;
    NSUInteger mask;
    NSUInteger expected;
};

class MouseMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MouseMaskTest, ExchangesRightAndMiddle) {
    EXPECT_EQ(HXKeyboardInput::translateNativeMouseMask(GetParam().mask), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Masks, MouseMaskTest,
                         ::testing::Values(MaskCase{"None", 0, 0}, MaskCase{"Left", 0b1, 0b1},
                                           MaskCase{"LeftAndRight", 0b011, 0b101},
                                           MaskCase{"Middle", 0b100, 0b010},
                                           MaskCase{"RightAndMiddle", 0b110, 0b110},
                                           MaskCase{"FourthButton", 0b1000, 0b1000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
