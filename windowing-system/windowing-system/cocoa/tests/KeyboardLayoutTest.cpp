// Keys and characters in keyboard layouts that the tests build: the physical
// key codes, the characters of a key, and the search of a layout for the key
// of a character, which must not trust the layout's offsets nor go over its
// tables without end.

#include <gtest/gtest.h>
#include <standin/CarbonControl.h>

#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "KeyboardLayoutData.h"
#include "KeyboardLayoutWriting.h"
#include "KeyboardLayouts.h"

// What code outside the system declares from the published interface: the
// exported search takes no size. Should the header declare it otherwise,
// this file does not compile, where a file of that code would link and hand
// over whatever its third register held as the size.
extern "C" UInt16 keyCodeForCharWithLayout(UniChar c, const UCKeyboardLayout* layout);

namespace {

using standin::carbon::KeyboardType;
using standin::carbon::StateRecord;

constexpr UniChar ACUTE = 0x00B4;
constexpr UniChar E_ACUTE = 0x00E9;
constexpr unsigned short FALLBACK = 4321;

// An English layout: the keys whose characters differ between layouts give
// characters of every kind (10 '§', 52 keypad enter, 66 '*', 68 '0', 70 '=',
// 77 'é', 93 '¥' which has no Java code, 94 '_', 95 ',', 108 'Q', 110 a
// function-key character); 54, 102, 104, 112 and every key from 128 on give
// nothing; 127 gives 'x'.
std::vector<UInt8> englishLayout() {
    KeyboardType type;
    type.last = 255;
    std::vector<UCKeyOutput> keys(128, 0xFFFF);
    keys[0] = 'a';
    keys[10] = 0x00A7;
    keys[52] = 0x0003;
    keys[66] = '*';
    keys[68] = '0';
    keys[70] = '=';
    keys[77] = E_ACUTE;
    keys[93] = 0x00A5;
    keys[94] = '_';
    keys[95] = ',';
    keys[108] = 'Q';
    keys[110] = 0xF735;
    keys[127] = 'x';
    type.tables = {keys};
    return standin::carbon::buildKeyboardLayout({type});
}

// A layout with an acute dead key (24) that combines with 'e' (14) and gives
// itself before a space (49), a sequence "ab" (9) and 'z' (6).
KeyboardType deadKeyType() {
    KeyboardType type;
    type.last = 255;
    std::vector<UCKeyOutput> keys(50, 0xFFFF);
    keys[6] = 'z';
    keys[9] = kUCKeyOutputSequenceIndexMask | 0;
    keys[14] = kUCKeyOutputStateIndexMask | 2;
    keys[24] = kUCKeyOutputStateIndexMask | 0;
    keys[49] = kUCKeyOutputStateIndexMask | 1;
    type.tables = {keys};
    type.stateRecords =
            std::vector<StateRecord>{{0xFFFF, 1, {}}, {' ', 0, {{1, ACUTE}}}, {'e', 0, {{1, E_ACUTE}}}};
    type.terminators = {ACUTE};
    type.sequences = {u"ab"};
    return type;
}

std::u16string textOf(ns::NSString* string) {
    std::u16string text(string->length(), u'\0');
    string->getCharacters(reinterpret_cast<unichar*>(text.data()), NSMakeRange(0, text.size()));
    return text;
}

class KeyboardLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { KeyboardLayoutData::forgetReportedMalformedLayout(); }
    void TearDown() override {
        for (TISInputSourceRef source : mSources) {
            CFRelease(source);
        }
        standin::carbon::reset();
    }

    TISInputSourceRef source(const std::optional<std::vector<UInt8>>& layout) {
        mSources.push_back(standin::carbon::createInputSource(layout));
        return mSources.back();
    }

    ns::NSAutoreleasePool mPool;
    std::vector<TISInputSourceRef> mSources;
};

// Java's code of each AppKit key code 0 to 126 with the English layout above.
constexpr int US_KEY_CODES[127] = {
        1,   19,  4,   6,   8,   7,   26,  24,  3,   22,  65,  2,   17,  23,  5,   18,  25,  20,  28,
        29,  30,  31,  33,  32,  56,  36,  34,  49,  35,  27,  61,  15,  21,  60,  9,   16,  124, 12,
        10,  38,  11,  54,  52,  48,  51,  14,  13,  50,  126, 125, 65,  127, 94,  130, -1,  137, 115,
        122, 119, 117, 116, 120, 118, 121, 167, 92,  46,  98,  27,  95,  56,  94,  186, 187, 188, 97,
        94,  214, 96,  168, 169, 93,  82,  83,  84,  85,  86,  87,  88,  89,  170, 90,  91,  0,   64,
        48,  155, 156, 157, 153, 158, 159, -1,  161, -1,  163, 166, 164, 17,  160, 137, 162, -1,  165,
        139, 148, 146, 128, 154, 149, 152, 147, 151, 184, 185, 143, 142,
};

TEST_F(KeyboardLayoutTest, EveryKeyCodeUpTo126HasItsUsCode) {
    standin::carbon::setInputSourceForLanguage("en", source(englishLayout()));

    for (unsigned short keyCode = 0; keyCode <= 126; ++keyCode) {
        const int expected = US_KEY_CODES[keyCode] < 0 ? FALLBACK : US_KEY_CODES[keyCode];
        EXPECT_EQ(getTranslatedUsKeyCode(keyCode, FALLBACK), expected) << "key code " << keyCode;
    }
}

TEST_F(KeyboardLayoutTest, WithoutAnEnglishSourceTheKeysOfTheLayoutGiveTheFallback) {
    for (unsigned short keyCode : {10, 52, 54, 66, 68, 70, 77, 93, 94, 95, 102, 104, 108, 110, 112, 127}) {
        EXPECT_EQ(getTranslatedUsKeyCode(keyCode, FALLBACK), FALLBACK) << "key code " << keyCode;
    }
    EXPECT_EQ(getTranslatedUsKeyCode(0, 9), 1);
    EXPECT_EQ(getTranslatedUsKeyCode(123, 9), 184);
    EXPECT_EQ(getTranslatedUsKeyCode(124, 9), 185);
}

TEST_F(KeyboardLayoutTest, KeysAbove126AreLookedUpInTheEnglishLayout) {
    standin::carbon::setInputSourceForLanguage("en", source(englishLayout()));

    EXPECT_EQ(getTranslatedUsKeyCode(127, FALLBACK), 24);
    EXPECT_EQ(getTranslatedUsKeyCode(200, FALLBACK), FALLBACK);
}

TEST_F(KeyboardLayoutTest, AKeyGivesItsCharactersWithoutModifiers) {
    TISInputSourceRef layout = source(standin::carbon::buildKeyboardLayout({deadKeyType()}));

    EXPECT_EQ(textOf(getCharsForKeyAndLayout(6, layout)), u"z");
    EXPECT_EQ(textOf(getCharsForKeyAndLayout(9, layout)), u"ab");
    EXPECT_EQ(textOf(getCharsForKeyAndLayout(14, layout)), u"e");
    EXPECT_EQ(textOf(getCharsForKeyAndLayout(7, layout)), u"");
}

TEST_F(KeyboardLayoutTest, ADeadKeyGivesItsOwnCharacter) {
    TISInputSourceRef layout = source(standin::carbon::buildKeyboardLayout({deadKeyType()}));

    EXPECT_EQ(textOf(getCharsForKeyAndLayout(24, layout)), std::u16string(1, ACUTE));
}

TEST_F(KeyboardLayoutTest, ASourceWithoutLayoutGivesNoCharacters) {
    EXPECT_EQ(textOf(getCharsForKeyAndLayout(6, source(std::nullopt))), u"");
    EXPECT_EQ(textOf(getCharsForKeyAndLayout(6, source(std::vector<UInt8>{}))), u"");
    EXPECT_EQ(textOf(getCharsForKeyAndLayout(6, nullptr)), u"");
}

TEST_F(KeyboardLayoutTest, ALayoutThatCannotBeTranslatedGivesNoCharacters) {
    std::vector<UInt8> cut = standin::carbon::buildKeyboardLayout({deadKeyType()});
    cut.resize(60);

    EXPECT_EQ(textOf(getCharsForKeyAndLayout(6, source(cut))), u"");
}

TEST_F(KeyboardLayoutTest, TheFirstKeyOfTheFirstTableThatGivesTheCharacterIsFound) {
    KeyboardType first;
    std::vector<UCKeyOutput> plain(20, 0xFFFF);
    plain[5] = 'q';
    plain[9] = 'q';
    std::vector<UCKeyOutput> shifted(20, 0xFFFF);
    shifted[2] = 'q';
    shifted[3] = 'Q';
    first.tables = {plain, shifted};
    KeyboardType second;
    std::vector<UCKeyOutput> other(20, 0xFFFF);
    other[1] = 'Q';
    other[4] = 'w';
    second.tables = {other};
    const std::vector<UInt8> layout = standin::carbon::buildKeyboardLayout({first, second});

    EXPECT_EQ(keyCodeIn(layout, 'q'), 5);
    EXPECT_EQ(keyCodeIn(layout, 'Q'), 3);
    EXPECT_EQ(keyCodeIn(layout, 'w'), 4);
    EXPECT_EQ(keyCodeIn(layout, 'v'), 0xFFFF);
}

TEST_F(KeyboardLayoutTest, AStateRecordGivesItsStateZeroCharacter) {
    const std::vector<UInt8> layout = standin::carbon::buildKeyboardLayout({deadKeyType()});

    EXPECT_EQ(keyCodeIn(layout, 'e'), 14);
    EXPECT_EQ(keyCodeIn(layout, ' '), 49);
    EXPECT_EQ(keyCodeIn(layout, E_ACUTE), 0xFFFF) << "reached only through the dead key";
    EXPECT_EQ(keyCodeIn(layout, 'a'), 0xFFFF) << "sequences never match";
    EXPECT_EQ(keyCodeIn(layout, kUCKeyOutputSequenceIndexMask), 0xFFFF);
}

TEST_F(KeyboardLayoutTest, OutputsInTheStateRangeAreCharactersBeyondTheRecords) {
    KeyboardType withRecords = deadKeyType();
    withRecords.tables[0][30] = kUCKeyOutputStateIndexMask | 7;
    withRecords.tables[0][31] = 0xFFFE;
    KeyboardType withoutRecords;
    withoutRecords.tables = {{0xFFFF, kUCKeyOutputStateIndexMask | 0, 0xFFFE, 0xC123}};

    const std::vector<UInt8> recorded = standin::carbon::buildKeyboardLayout({withRecords});
    EXPECT_EQ(keyCodeIn(recorded, kUCKeyOutputStateIndexMask | 7), 30);
    EXPECT_EQ(keyCodeIn(recorded, 0xFFFE), 0xFFFF);

    const std::vector<UInt8> plain = standin::carbon::buildKeyboardLayout({withoutRecords});
    EXPECT_EQ(keyCodeIn(plain, kUCKeyOutputStateIndexMask), 1);
    EXPECT_EQ(keyCodeIn(plain, 0xC123), 3);
    EXPECT_EQ(keyCodeIn(plain, 0xFFFE), 0xFFFF);
}

TEST_F(KeyboardLayoutTest, AKeyTableIndexOfAnotherFormatIsPassedOver) {
    KeyboardType first;
    first.tables = {{'k'}};
    KeyboardType second;
    second.tables = {{0xFFFF, 'k'}};
    std::vector<UInt8> layout = standin::carbon::buildKeyboardLayout({first, second});
    const std::size_t header = offsetof(UCKeyboardLayout, keyboardTypeList);
    UInt32 index = 0;
    std::memcpy(&index, layout.data() + header + offsetof(UCKeyboardTypeHeader, keyToCharTableIndexOffset),
                4);
    const UInt16 otherFormat = 0x4002;
    std::memcpy(layout.data() + index, &otherFormat, 2);

    EXPECT_EQ(keyCodeIn(layout, 'k'), 1) << "found in the second keyboard type";
}

// Where a layout's offsets or counts lead outside it.
struct Damage {
    const char* name;
    // The header field of the first keyboard type to overwrite, or for
    // MAXIMUM_SIZE the size to cut the layout to.
    std::size_t field;
    UInt32 value;
};

constexpr std::size_t MAXIMUM_SIZE = ~std::size_t{0};
constexpr std::size_t TYPE_COUNT = ~std::size_t{0} - 1;

class MalformedLayoutTest : public KeyboardLayoutTest, public ::testing::WithParamInterface<Damage> {};

std::vector<UInt8> damaged(const Damage& damage) {
    std::vector<UInt8> layout = standin::carbon::buildKeyboardLayout({deadKeyType()});
    if (damage.field == MAXIMUM_SIZE) {
        layout.resize(damage.value);
    } else if (damage.field == TYPE_COUNT) {
        std::memcpy(layout.data() + offsetof(UCKeyboardLayout, keyboardTypeCount), &damage.value, 4);
    } else {
        std::memcpy(layout.data() + offsetof(UCKeyboardLayout, keyboardTypeList) + damage.field,
                    &damage.value, 4);
    }
    return layout;
}

TEST_P(MalformedLayoutTest, FindsNothingAndSaysSoOnce) {
    const std::vector<UInt8> layout = damaged(GetParam());

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(keyCodeIn(layout, 'z'), 0xFFFF) << "'z' is key 6 of the undamaged layout";
    EXPECT_EQ(keyCodeIn(layout, 'z'), 0xFFFF);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Malformed keyboard layout data\n");
}

INSTANTIATE_TEST_SUITE_P(
        Damages, MalformedLayoutTest,
        ::testing::Values(Damage{"Empty", MAXIMUM_SIZE, 0}, Damage{"CutInTheHeader", MAXIMUM_SIZE, 10},
                          Damage{"CutInTheKeyTables", MAXIMUM_SIZE, 80},
                          Damage{"MoreKeyboardTypesThanItHolds", TYPE_COUNT, 0x7FFFFFFF},
                          Damage{"KeyTableIndexOutside",
                                 offsetof(UCKeyboardTypeHeader, keyToCharTableIndexOffset), 0xFFFFFFF0},
                          Damage{"StateRecordIndexOutside",
                                 offsetof(UCKeyboardTypeHeader, keyStateRecordsIndexOffset), 100000}),
        [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardLayoutTest, TableAndRecordOffsetsOutsideTheLayoutMakeItMalformed) {
    std::vector<UInt8> layout = standin::carbon::buildKeyboardLayout({deadKeyType()});
    const std::size_t header = offsetof(UCKeyboardLayout, keyboardTypeList);
    UInt32 index = 0;
    std::memcpy(&index, layout.data() + header + offsetof(UCKeyboardTypeHeader, keyToCharTableIndexOffset),
                4);
    UInt32 records = 0;
    std::memcpy(&records, layout.data() + header + offsetof(UCKeyboardTypeHeader, keyStateRecordsIndexOffset),
                4);
    const UInt32 outside = static_cast<UInt32>(layout.size()) - 4;

    std::vector<UInt8> badTable = layout;
    std::memcpy(badTable.data() + index + offsetof(UCKeyToCharTableIndex, keyToCharTableOffsets), &outside,
                4);
    std::vector<UInt8> manyTables = layout;
    const UInt32 count = 0x40000000;
    std::memcpy(manyTables.data() + index + offsetof(UCKeyToCharTableIndex, keyToCharTableCount), &count, 4);
    std::vector<UInt8> badRecord = layout;
    const UInt32 past = static_cast<UInt32>(layout.size());
    std::memcpy(badRecord.data() + records + offsetof(UCKeyStateRecordsIndex, keyStateRecordOffsets), &past,
                4);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(keyCodeIn(badTable, 'z'), 0xFFFF);
    EXPECT_EQ(keyCodeIn(manyTables, 'z'), 0xFFFF);
    EXPECT_EQ(keyCodeIn(badRecord, 'z'), 0xFFFF);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Malformed keyboard layout data\n");
    EXPECT_EQ(keyCodeIn(layout, 'z'), 6);
}

// `types` keyboard types that all name one key table index, whose `tables`
// offsets all name one table of `keys` outputs, 'q' at key 7 and no 'z'.
// Each keyboard type names no state records, or with `otherStateRecords` a
// state record index of its own, which holds no records, after the table.
struct SharedTables {
    const char* name;
    std::size_t types;
    std::size_t tables;
    std::size_t keys;
    bool otherStateRecords;
    // The keys the search looks at to find that none gives 'z'.
    std::size_t keysThroughAll;
};

void PrintTo(const SharedTables& shape, std::ostream* out) {
    *out << shape.name;
}

std::vector<UInt8> sharedTablesLayout(const SharedTables& shape) {
    const std::size_t index = LayoutWriter::headerAt(shape.types);
    const std::size_t table =
            index + offsetof(UCKeyToCharTableIndex, keyToCharTableOffsets) + 4 * shape.tables;
    const std::size_t records = table + sizeof(UCKeyOutput) * shape.keys;
    LayoutWriter out(shape.types, [&](std::size_t type) {
        UCKeyboardTypeHeader header{};
        header.keyboardTypeLast = 255;
        header.keyToCharTableIndexOffset = static_cast<UInt32>(index);
        if (shape.otherStateRecords) {
            header.keyStateRecordsIndexOffset = static_cast<UInt32>(records + sizeof(UInt32) * type);
        }
        return header;
    });
    out.put<UInt16>(kUCKeyToCharTableIndexFormat);
    out.put<UInt16>(static_cast<UInt16>(shape.keys));
    out.put<UInt32>(static_cast<UInt32>(shape.tables));
    for (std::size_t i = 0; i < shape.tables; ++i) {
        out.put<UInt32>(static_cast<UInt32>(table));
    }
    for (std::size_t key = 0; key < shape.keys; ++key) {
        out.put<UCKeyOutput>(key == 7 ? 'q' : 0xFFFF);
    }
    for (std::size_t type = 0; shape.otherStateRecords && type < shape.types; ++type) {
        out.put<UInt16>(kUCKeyStateRecordsIndexFormat);
        out.put<UInt16>(0);
    }
    return out.take();
}

class SharedTablesTest : public KeyboardLayoutTest, public ::testing::WithParamInterface<SharedTables> {};

TEST_P(SharedTablesTest, TheSearchGoesNoFurtherThanTheLayoutHolds) {
    const std::vector<UInt8> layout = sharedTablesLayout(GetParam());

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(keyCodeIn(layout, 'q'), 7) << "found before the search went far";
    EXPECT_EQ(keyCodeIn(layout, 'z'), 0xFFFF);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "not malformed";

    const KeyboardLayoutData::Search throughAll =
            KeyboardLayoutData::findKeyCode('z', layout.data(), layout.size());
    EXPECT_FALSE(throughAll.isMalformed);
    EXPECT_EQ(throughAll.keysExamined, GetParam().keysThroughAll);
}

INSTANTIATE_TEST_SUITE_P(
        Shapes, SharedTablesTest,
        ::testing::Values(
                // A table named again is not searched again.
                SharedTables{"OneTableNamedAgainAndAgain", 1, 64, 1024, false, 1024},
                // With other state records only a key whose output is a state
                // record could answer otherwise, and the table holds none: it
                // is read once.
                SharedTables{"KeyboardTypesSharingKeyTablesButNotStateRecords", 64, 1, 4096, true, 4096},
                // Layouts share tables between keyboards: one search serves them all.
                SharedTables{"KeyboardTypesSharingKeyTablesAndStateRecords", 64, 1, 4096, false, 4096}),
        [](const auto& info) { return std::string(info.param.name); });

// A key table index: the keys of its tables, and which of the layout's
// tables it names, in order.
struct TableIndex {
    std::size_t keys;
    std::vector<std::size_t> tables;
};

// Keyboard types without state records, each with a key table index of its
// own, naming `tables` tables laid out one after the other, each of `keys`
// outputs: none but 'q', at key `qKey` of table `qTable`.
struct NamedTables {
    const char* name;
    std::vector<TableIndex> indexes;
    std::size_t tables;
    std::size_t keys;
    std::size_t qTable;
    std::size_t qKey;
    std::size_t layoutSize;
    // The keys the search goes through to find 'q', and to find that 'z' is
    // in none of the tables.
    std::size_t keysBeforeQ;
    std::size_t keysOfAllTables;
};

void PrintTo(const NamedTables& shape, std::ostream* out) {
    *out << shape.name;
}

std::vector<UInt8> namedTablesLayout(const NamedTables& shape) {
    std::vector<std::size_t> indexAt;
    std::size_t at = LayoutWriter::headerAt(shape.indexes.size());
    for (const TableIndex& index : shape.indexes) {
        indexAt.push_back(at);
        at += offsetof(UCKeyToCharTableIndex, keyToCharTableOffsets) + sizeof(UInt32) * index.tables.size();
    }
    const std::size_t firstTable = at;
    LayoutWriter out(shape.indexes.size(), [&](std::size_t type) {
        UCKeyboardTypeHeader header{};
        header.keyboardTypeLast = 255;
        header.keyToCharTableIndexOffset = static_cast<UInt32>(indexAt[type]);
        return header;
    });
    for (const TableIndex& index : shape.indexes) {
        out.put<UInt16>(kUCKeyToCharTableIndexFormat);
        out.put<UInt16>(static_cast<UInt16>(index.keys));
        out.put<UInt32>(static_cast<UInt32>(index.tables.size()));
        for (std::size_t table : index.tables) {
            out.put<UInt32>(static_cast<UInt32>(firstTable + sizeof(UCKeyOutput) * shape.keys * table));
        }
    }
    for (std::size_t table = 0; table < shape.tables; ++table) {
        for (std::size_t key = 0; key < shape.keys; ++key) {
            out.put<UCKeyOutput>(table == shape.qTable && key == shape.qKey ? 'q' : 0xFFFF);
        }
    }
    return out.take();
}

class NamedTablesTest : public KeyboardLayoutTest, public ::testing::WithParamInterface<NamedTables> {};

TEST_P(NamedTablesTest, EachTableIsSearchedOnceHoweverOftenItIsNamed) {
    const NamedTables& shape = GetParam();
    const std::vector<UInt8> layout = namedTablesLayout(shape);
    ASSERT_EQ(layout.size(), shape.layoutSize);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(keyCodeIn(layout, 'q'), shape.qKey);
    EXPECT_EQ(keyCodeIn(layout, 'z'), 0xFFFF);
    EXPECT_EQ(keyCodeForCharWithLayout('q', reinterpret_cast<const UCKeyboardLayout*>(layout.data())),
              shape.qKey);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "not malformed";

    // The work of the exported search, which knows no size.
    const KeyboardLayoutData::Search toQ = KeyboardLayoutData::findKeyCodeTrustingOffsets('q', layout.data());
    EXPECT_EQ(toQ.keysExamined, shape.keysBeforeQ);
    const KeyboardLayoutData::Search throughAll =
            KeyboardLayoutData::findKeyCodeTrustingOffsets('z', layout.data());
    EXPECT_FALSE(throughAll.isMalformed);
    EXPECT_EQ(throughAll.keyCode, std::nullopt);
    EXPECT_EQ(throughAll.keysExamined, shape.keysOfAllTables);
}

INSTANTIATE_TEST_SUITE_P(
        Shapes, NamedTablesTest,
        ::testing::Values(
                // Type 0 names T0, type 1 names T0 and T1: the layout's
                // header and two keyboard types (68 bytes), the indexes (12
                // and 16) and the tables (2 x 8192).
                NamedTables{"ATableThatTwoIndexesName",
                            {{4096, {0}}, {4096, {0, 1}}},
                            2,
                            4096,
                            1,
                            5,
                            16'480,
                            4096 + 6,
                            2 * 4096},
                // The header and one keyboard type (40 bytes), the index
                // (8 + 48,000) and the table (131,070).
                NamedTables{"ATableThatOneIndexNames12000Times",
                            {{65'535, std::vector<std::size_t>(12'000, 0)}},
                            1,
                            65'535,
                            0,
                            65'534,
                            179'118,
                            65'535,
                            65'535},
                // The second index gives the table more keys: the search
                // goes on from the key where the first one ended.
                NamedTables{"ATableNamedAgainWithMoreKeys", {{4, {0}}, {8, {0}}}, 1, 8, 0, 6, 108, 4 + 3, 8}),
        [](const auto& info) { return std::string(info.param.name); });

// One keyboard type whose key table index names `tables` tables of `keys`
// outputs, each 2 bytes after the one before, so that each overlaps the
// next; no key gives 'z'.
std::vector<UInt8> tablesTwoBytesApart(std::size_t tables, std::size_t keys) {
    const std::size_t index = LayoutWriter::headerAt(1);
    const std::size_t first =
            index + offsetof(UCKeyToCharTableIndex, keyToCharTableOffsets) + sizeof(UInt32) * tables;
    LayoutWriter out(1, [&](std::size_t) {
        UCKeyboardTypeHeader header{};
        header.keyboardTypeLast = 255;
        header.keyToCharTableIndexOffset = static_cast<UInt32>(index);
        return header;
    });
    out.put<UInt16>(kUCKeyToCharTableIndexFormat);
    out.put<UInt16>(static_cast<UInt16>(keys));
    out.put<UInt32>(static_cast<UInt32>(tables));
    for (std::size_t table = 0; table < tables; ++table) {
        out.put<UInt32>(static_cast<UInt32>(first + sizeof(UCKeyOutput) * table));
    }
    for (std::size_t output = 0; output < tables - 1 + keys; ++output) {
        out.put<UCKeyOutput>(0xFFFF);
    }
    return out.take();
}

// A layout handed over without its size, where the rule read plainly goes
// through billions of keys looking for 'z', which none gives.
struct UnknownSize {
    const char* name;
    std::function<std::vector<UInt8>()> layout;
    std::size_t size;
    bool isMalformed;
    std::size_t keysExamined;
};

void PrintTo(const UnknownSize& shape, std::ostream* out) {
    *out << shape.name;
}

class UnknownSizeTest : public KeyboardLayoutTest, public ::testing::WithParamInterface<UnknownSize> {};

TEST_P(UnknownSizeTest, TheSearchDoesNoMoreWorkThanTheBytesTheLayoutNames) {
    const std::vector<UInt8> layout = GetParam().layout();
    ASSERT_EQ(layout.size(), GetParam().size);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(keyCodeForCharWithLayout('z', reinterpret_cast<const UCKeyboardLayout*>(layout.data())),
              0xFFFF);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              GetParam().isMalformed ? "Malformed keyboard layout data\n" : "");

    const KeyboardLayoutData::Search search =
            KeyboardLayoutData::findKeyCodeTrustingOffsets('z', layout.data());
    EXPECT_EQ(search.isMalformed, GetParam().isMalformed);
    EXPECT_EQ(search.keysExamined, GetParam().keysExamined);
}

INSTANTIATE_TEST_SUITE_P(Shapes, UnknownSizeTest,
                         ::testing::Values(
                                 // The header and the keyboard type (40 bytes), the index (8 +
                                 // 120,000) and the keys from the first table's to the last
                                 // table's end (2 x (29,999 + 65,535)). The offsets name
                                 // 311,116 bytes, which pay for the list and one table of
                                 // 131,070 bytes, not for the second, which overlaps it: the
                                 // plain rule would go through 30,000 x 65,535 keys.
                                 UnknownSize{"TablesTwoBytesApart",
                                             [] { return tablesTwoBytesApart(30'000, 65'535); }, 311'116,
                                             true, 65'535},
                                 // The header and 4,000 keyboard types (112,012 bytes), the
                                 // index (12), the table (131,070) and a state record index
                                 // without records for each type (16,000): the table is read
                                 // once, where the plain rule reads it 4,000 times.
                                 UnknownSize{"FourThousandKeyboardTypesSharingATable",
                                             [] {
                                                 return sharedTablesLayout(
                                                         {"FourThousandKeyboardTypesSharingATable", 4'000, 1,
                                                          65'535, true, 0});
                                             },
                                             259'094, false, 65'535}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keyboard types with key tables of their own that share the state records,
// as layouts share their dead keys between keyboards: the shared records are
// checked once, so their many offsets do not use up the search's budget.
TEST_F(KeyboardLayoutTest, StateRecordsSharedByKeyboardTypesAreCheckedOnce) {
    constexpr std::size_t TYPES = 4;
    constexpr UInt16 RECORDS = 1000;
    KeyboardType withRecords;
    withRecords.tables = {{0xFFFF, kUCKeyOutputStateIndexMask | (RECORDS - 1)}};
    withRecords.stateRecords = std::vector<StateRecord>(RECORDS);
    withRecords.stateRecords->back().stateZeroOutput = 'e';
    KeyboardType sharing;
    sharing.tables = {{0xFFFF, 0xFFFF, kUCKeyOutputStateIndexMask | (RECORDS - 1)}};
    std::vector<UInt8> layout =
            standin::carbon::buildKeyboardLayout({sharing, sharing, sharing, withRecords});
    const auto recordsField = [](std::size_t type) {
        return LayoutWriter::headerAt(type) + offsetof(UCKeyboardTypeHeader, keyStateRecordsIndexOffset);
    };
    for (std::size_t type = 0; type + 1 < TYPES; ++type) {
        std::memcpy(layout.data() + recordsField(type), layout.data() + recordsField(TYPES - 1), 4);
    }

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(keyCodeIn(layout, 'e'), 2) << "the first keyboard type's key, through the shared record";
    EXPECT_EQ(keyCodeIn(layout, 'z'), 0xFFFF);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// One key table that a keyboard type without state records and one with them
// both name: its output in the state range is a character to the first and a
// state record to the second, so the second searches the table again.
TEST_F(KeyboardLayoutTest, ATableNamedWithOtherStateRecordsIsSearchedAgain) {
    KeyboardType plain;
    plain.tables = {{0xFFFF}};
    KeyboardType withRecords;
    withRecords.tables = {{0xFFFF, 0xFFFF, kUCKeyOutputStateIndexMask | 0}};
    withRecords.stateRecords = std::vector<StateRecord>{{'e', 0, {}}};
    std::vector<UInt8> layout = standin::carbon::buildKeyboardLayout({plain, withRecords});
    const auto indexField = [](std::size_t type) {
        return LayoutWriter::headerAt(type) + offsetof(UCKeyboardTypeHeader, keyToCharTableIndexOffset);
    };
    std::memcpy(layout.data() + indexField(0), layout.data() + indexField(1), 4);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(keyCodeIn(layout, 'e'), 2) << "the second keyboard type's record";
    EXPECT_EQ(keyCodeIn(layout, kUCKeyOutputStateIndexMask), 2) << "the first keyboard type's character";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Key table indexes each four bytes on from the one before, in a run of the
// words 0x00004001: each reads as an index of tables without keys whose
// 0x4001 offsets (to 0x4001) are the run again. Checking the offsets of each
// index on its own would go over the run once per keyboard type.
TEST_F(KeyboardLayoutTest, KeyTableIndexesThatOverlapAreMalformed) {
    constexpr std::size_t TYPES = 64;
    constexpr UInt32 WORD = kUCKeyToCharTableIndexFormat;
    const std::size_t run = LayoutWriter::headerAt(TYPES);
    LayoutWriter out(TYPES, [&](std::size_t type) {
        UCKeyboardTypeHeader header{};
        header.keyToCharTableIndexOffset = static_cast<UInt32>(run + 4 * type);
        return header;
    });
    for (std::size_t i = 0; i < TYPES + 2 + WORD; ++i) {
        out.put<UInt32>(WORD);
    }
    const std::vector<UInt8> layout = out.take();

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(keyCodeIn(layout, 'z'), 0xFFFF);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Malformed keyboard layout data\n");
}

TEST_F(KeyboardLayoutTest, TheExportedSearchTakesTheLayoutAlone) {
    const std::vector<UInt8> layout = standin::carbon::buildKeyboardLayout({deadKeyType()});
    const auto* data = reinterpret_cast<const UCKeyboardLayout*>(layout.data());

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(keyCodeForCharWithLayout('z', data), 6);
    EXPECT_EQ(keyCodeForCharWithLayout('e', data), 14);
    EXPECT_EQ(keyCodeForCharWithLayout(E_ACUTE, data), 0xFFFF);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(keyCodeForCharWithLayout('z', nullptr), 0xFFFF);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Malformed keyboard layout data\n");
}

TEST_F(KeyboardLayoutTest, TheEnglishAndTheCurrentLayoutsAreSearched) {
    standin::carbon::setInputSourceForLanguage("en", source(englishLayout()));
    standin::carbon::setCurrentKeyboardInputSource(
            source(standin::carbon::buildKeyboardLayout({deadKeyType()})));

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(usKeyCodeForChar('x'), 127);
    EXPECT_EQ(usKeyCodeForChar('z'), 0xFFFF);
    EXPECT_EQ(keyCodeForChar('z'), 6);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(KeyboardLayoutTest, AMissingSourceOrLayoutIsToldOnStandardError) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(usKeyCodeForChar('x'), 0xFFFF);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Could not find keyboard layout\n");

    standin::carbon::setCurrentKeyboardInputSource(source(std::nullopt));
    standin::carbon::setCurrentKeyboardLayoutInputSource(source(englishLayout()));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(keyCodeForChar('x'), 0xFFFF);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Could not find layout data\n");
}

}  // namespace
