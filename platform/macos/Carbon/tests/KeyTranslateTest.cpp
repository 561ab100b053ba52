// The Carbon stand-in's key translation through layouts that its builder makes.

#include <Carbon/Carbon.h>
#include <gtest/gtest.h>
#include <standin/CarbonControl.h>
#include <standin/CoreFoundationControl.h>

#include <string>
#include <vector>

namespace {

using standin::carbon::KeyboardType;
using standin::carbon::StateRecord;

constexpr UniChar ACUTE = 0x00B4;
constexpr UniChar E_ACUTE = 0x00E9;

// Keys: 0 'a' (Shift: 'A'), 1 a sequence "ab", 2 an acute dead key, 3 'e'
// (with the acute: é), 4 no output, 5 a state index beyond the records, which
// is a character itself; 49 space (after the acute: the acute alone).
KeyboardType latinType() {
    KeyboardType type;
    type.first = 0;
    type.last = 255;
    type.tableForModifiers = {0, 0, 1};
    std::vector<UCKeyOutput> plain(50, 0xFFFF);
    plain[0] = 'a';
    plain[1] = kUCKeyOutputSequenceIndexMask | 0;
    plain[2] = kUCKeyOutputStateIndexMask | 0;
    plain[3] = kUCKeyOutputStateIndexMask | 1;
    plain[5] = kUCKeyOutputStateIndexMask | 7;
    plain[49] = kUCKeyOutputStateIndexMask | 2;
    std::vector<UCKeyOutput> shifted(50, 0xFFFF);
    shifted[0] = 'A';
    type.tables = {plain, shifted};
    type.stateRecords = std::vector<StateRecord>{
            {0xFFFF, 1, {}},
            {'e', 0, {{1, E_ACUTE}}},
            {' ', 0, {{1, ACUTE}}},
    };
    type.terminators = {ACUTE};
    type.sequences = {u"ab"};
    return type;
}

struct Translation {
    OSStatus status;
    std::u16string characters;
    UInt32 deadKeyState;
};

class KeyTranslateTest : public ::testing::Test {
protected:
    void SetUp() override { use(standin::carbon::buildKeyboardLayout({latinType()})); }
    void TearDown() override {
        if (mSource != nullptr) {
            CFRelease(mSource);
        }
    }

    void use(const std::vector<UInt8>& layout) {
        if (mSource != nullptr) {
            CFRelease(mSource);
        }
        mSource = standin::carbon::createInputSource(layout);
        auto data =
                static_cast<CFDataRef>(TISGetInputSourceProperty(mSource, kTISPropertyUnicodeKeyLayoutData));
        mLayout = reinterpret_cast<const UCKeyboardLayout*>(CFDataGetBytePtr(data));
    }

    Translation translate(UInt16 keyCode, UInt32 deadKeyState = 0, UInt32 modifiers = 0,
                          UInt16 action = kUCKeyActionDown, UInt32 keyboardType = 40,
                          UniCharCount room = 255) {
        std::vector<UniChar> buffer(room + 1, 0);
        UniCharCount length = 99;
        const OSStatus status = UCKeyTranslate(mLayout, keyCode, action, modifiers, keyboardType, 0,
                                               &deadKeyState, room, &length, buffer.data());
        return Translation{status, std::u16string(buffer.begin(), buffer.begin() + static_cast<long>(length)),
                           deadKeyState};
    }

    TISInputSourceRef mSource = nullptr;
    const UCKeyboardLayout* mLayout = nullptr;
};

TEST_F(KeyTranslateTest, AKeyGivesItsCharacterInTheTableOfTheModifiers) {
    EXPECT_EQ(translate(0).characters, u"a");
    EXPECT_EQ(translate(0, 0, 2).characters, u"A");
    EXPECT_EQ(translate(0, 0, 8).characters, u"a")
            << "a modifier state beyond the map uses the default table";
}

TEST_F(KeyTranslateTest, ASequenceGivesAllItsCharacters) {
    EXPECT_EQ(translate(1).characters, u"ab");
}

TEST_F(KeyTranslateTest, ADeadKeyGivesNothingButAStateThatTheNextKeyCombinesWith) {
    const Translation dead = translate(2);
    EXPECT_EQ(dead.status, noErr);
    EXPECT_EQ(dead.characters, u"");
    EXPECT_EQ(dead.deadKeyState, 1u);

    const Translation combined = translate(3, dead.deadKeyState);
    EXPECT_EQ(combined.characters, std::u16string(1, E_ACUTE));
    EXPECT_EQ(combined.deadKeyState, 0u);
    EXPECT_EQ(translate(49, 1).characters, std::u16string(1, ACUTE));
    EXPECT_EQ(translate(49).characters, u" ");
}

TEST_F(KeyTranslateTest, AKeyThatDoesNotCombineFollowsTheDeadKeysTerminator) {
    const Translation next = translate(0, 1);

    EXPECT_EQ(next.characters, (std::u16string{ACUTE, u'a'}));
    EXPECT_EQ(next.deadKeyState, 0u);
}

TEST_F(KeyTranslateTest, ADeadKeyThatDoesNotCombineWithTheNextDeadKeyGivesItsTerminator) {
    const Translation next = translate(2, 1);

    EXPECT_EQ(next.characters, std::u16string(1, ACUTE));
    EXPECT_EQ(next.deadKeyState, 1u) << "the second dead key waits in its turn";
}

TEST_F(KeyTranslateTest, KeysWithoutOutputGiveNothing) {
    EXPECT_EQ(translate(4).characters, u"");
    EXPECT_EQ(translate(120).characters, u"") << "beyond the table";
    EXPECT_EQ(translate(5).characters, std::u16string(1, char16_t{0x4007}))
            << "a state index beyond the records";
}

TEST_F(KeyTranslateTest, AKeyReleaseGivesNothingAndKeepsTheState) {
    const Translation release = translate(0, 1, 0, kUCKeyActionUp);

    EXPECT_EQ(release.status, noErr);
    EXPECT_EQ(release.characters, u"");
    EXPECT_EQ(release.deadKeyState, 1u);
}

TEST_F(KeyTranslateTest, TheKeyboardTypeChoosesAmongTheLayoutsTypes) {
    KeyboardType iso = latinType();
    iso.first = 40;
    iso.last = 60;
    iso.tables[0][0] = 'q';
    KeyboardType fallback = latinType();
    fallback.first = 0;
    fallback.last = 0;
    use(standin::carbon::buildKeyboardLayout({fallback, iso}));

    EXPECT_EQ(translate(0, 0, 0, kUCKeyActionDown, 41).characters, u"q");
    EXPECT_EQ(translate(0, 0, 0, kUCKeyActionDown, 99).characters, u"a")
            << "no range holds it: the first type";
}

TEST_F(KeyTranslateTest, ABufferTooSmallIsAnError) {
    const Translation translation = translate(1, 0, 0, kUCKeyActionDown, 40, 1);

    EXPECT_EQ(translation.status, kUCOutputBufferTooSmall);
    EXPECT_EQ(translation.characters, u"");
}

TEST_F(KeyTranslateTest, DataThatIsNoInputSourcesLayoutIsRefused) {
    const std::vector<UInt8> loose = standin::carbon::buildKeyboardLayout({latinType()});
    UInt32 state = 0;
    UniCharCount length = 0;
    UniChar buffer[4];

    EXPECT_EQ(UCKeyTranslate(reinterpret_cast<const UCKeyboardLayout*>(loose.data()), 0, kUCKeyActionDown, 0,
                             40, 0, &state, 4, &length, buffer),
              paramErr);
    EXPECT_EQ(UCKeyTranslate(mLayout, 0, kUCKeyActionDown, 0, 40, 0, nullptr, 4, &length, buffer), paramErr);
}

TEST_F(KeyTranslateTest, ALayoutWhoseOffsetsPointOutsideItIsRefused) {
    std::vector<UInt8> cut = standin::carbon::buildKeyboardLayout({latinType()});
    cut.resize(cut.size() / 2);
    use(cut);

    EXPECT_EQ(translate(49).status, paramErr);
}

TEST_F(KeyTranslateTest, AValueThatTheLayoutHoldsOnlyInPartIsRefused) {
    std::vector<UInt8> cut = standin::carbon::buildKeyboardLayout({latinType()});
    cut.pop_back();
    use(cut);

    EXPECT_EQ(translate(1).status, paramErr) << "the sequence's last character lacks a byte";
    EXPECT_EQ(translate(0).characters, u"a");
}

}  // namespace
