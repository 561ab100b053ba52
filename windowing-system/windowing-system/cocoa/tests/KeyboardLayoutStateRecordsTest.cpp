// The search of a layout for the key of a character where keyboard types
// read one key table with state records of their own: a key whose output
// names a state record gives what each type's records say, and a layout
// whose parts share no bytes is never taken for malformed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "KeyboardLayoutData.h"
#include "KeyboardLayoutWriting.h"
#include "KeyboardLayouts.h"

namespace {

class StateRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { KeyboardLayoutData::forgetReportedMalformedLayout(); }
};

constexpr UCKeyOutput STATE_RECORD_0 = kUCKeyOutputStateIndexMask | 0;

// A state record that gives `character` in state 0 and has no entries.
void putStateRecord(LayoutWriter& out, UInt16 character) {
    out.put<UCKeyCharSeq>(character);
    out.put<UInt16>(0);
    out.put<UInt16>(0);
    out.put<UInt16>(kUCKeyStateEntryTerminalFormat);
}

constexpr std::size_t STATE_RECORD_SIZE = 8;

// Two keyboard types that name one key table index of one table of `keys`
// outputs, where key 5 names state record 0 and every other key gives
// nothing, each with a state record index of its own: type 0's record gives
// 'a', type 1's 'q'.
std::vector<UInt8> twoTypesOneTable(std::size_t keys) {
    const std::size_t index = LayoutWriter::headerAt(2);
    const std::size_t table = index + offsetof(UCKeyToCharTableIndex, keyToCharTableOffsets) + sizeof(UInt32);
    const std::size_t records = table + sizeof(UCKeyOutput) * keys;
    const std::size_t recordIndexSize =
            offsetof(UCKeyStateRecordsIndex, keyStateRecordOffsets) + sizeof(UInt32);
    const auto recordIndexAt = [&](std::size_t type) {
        return records + type * (recordIndexSize + STATE_RECORD_SIZE);
    };
    LayoutWriter out(2, [&](std::size_t type) {
        UCKeyboardTypeHeader header{};
        header.keyboardTypeLast = 255;
        header.keyToCharTableIndexOffset = static_cast<UInt32>(index);
        header.keyStateRecordsIndexOffset = static_cast<UInt32>(recordIndexAt(type));
        return header;
    });
    out.put<UInt16>(kUCKeyToCharTableIndexFormat);
    out.put<UInt16>(static_cast<UInt16>(keys));
    out.put<UInt32>(1);
    out.put<UInt32>(static_cast<UInt32>(table));
    for (std::size_t key = 0; key < keys; ++key) {
        out.put<UCKeyOutput>(key == 5 ? STATE_RECORD_0 : 0xFFFF);
    }
    for (std::size_t type = 0; type < 2; ++type) {
        out.put<UInt16>(kUCKeyStateRecordsIndexFormat);
        out.put<UInt16>(1);
        out.put<UInt32>(static_cast<UInt32>(recordIndexAt(type) + recordIndexSize));
        putStateRecord(out, type == 0 ? 'a' : 'q');
    }
    return out.take();
}

class TwoTypesOneTableTest : public StateRecordsTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(TwoTypesOneTableTest, TheKeyOfAStateRecordGivesWhatEachTypesRecordSays) {
    const std::size_t keys = GetParam();
    const std::vector<UInt8> layout = twoTypesOneTable(keys);
    // The header and two keyboard types (68 bytes), the index (12), the
    // table, and each type's record index (8) with its record (8).
    ASSERT_EQ(layout.size(), 68 + 12 + 2 * keys + 2 * 16);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(keyCodeIn(layout, 'a'), 5) << "type 0's record";
    EXPECT_EQ(keyCodeIn(layout, 'q'), 5) << "type 1's record";
    EXPECT_EQ(keyCodeIn(layout, 'z'), 0xFFFF);
    EXPECT_EQ(keyCodeForCharWithLayout('q', reinterpret_cast<const UCKeyboardLayout*>(layout.data())), 5);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "not malformed";

    // Type 0 reads the table once; type 1 looks again only at the key whose
    // output names a state record.
    const KeyboardLayoutData::Search search =
            KeyboardLayoutData::findKeyCode('q', layout.data(), layout.size());
    EXPECT_EQ(search.keysExamined, keys + 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, TwoTypesOneTableTest, ::testing::Values(128, 1024, 4096),
                         [](const auto& info) { return std::to_string(info.param) + "Keys"; });

// `types` keyboard types that name one key table index of `tables` tables
// of one key, which gives nothing, each type with a state record index of
// its own whose one record gives 'q', which no key names.
std::vector<UInt8> recordsNoKeyNames(std::size_t types, std::size_t tables) {
    const std::size_t index = LayoutWriter::headerAt(types);
    const std::size_t firstTable =
            index + offsetof(UCKeyToCharTableIndex, keyToCharTableOffsets) + sizeof(UInt32) * tables;
    const std::size_t records = firstTable + sizeof(UCKeyOutput) * tables;
    const std::size_t recordIndexSize =
            offsetof(UCKeyStateRecordsIndex, keyStateRecordOffsets) + sizeof(UInt32);
    const auto recordIndexAt = [&](std::size_t type) {
        return records + type * (recordIndexSize + STATE_RECORD_SIZE);
    };
    LayoutWriter out(types, [&](std::size_t type) {
        UCKeyboardTypeHeader header{};
        header.keyboardTypeLast = 255;
        header.keyToCharTableIndexOffset = static_cast<UInt32>(index);
        header.keyStateRecordsIndexOffset = static_cast<UInt32>(recordIndexAt(type));
        return header;
    });
    out.put<UInt16>(kUCKeyToCharTableIndexFormat);
    out.put<UInt16>(1);
    out.put<UInt32>(static_cast<UInt32>(tables));
    for (std::size_t table = 0; table < tables; ++table) {
        out.put<UInt32>(static_cast<UInt32>(firstTable + sizeof(UCKeyOutput) * table));
    }
    for (std::size_t table = 0; table < tables; ++table) {
        out.put<UCKeyOutput>(0xFFFF);
    }
    for (std::size_t type = 0; type < types; ++type) {
        out.put<UInt16>(kUCKeyStateRecordsIndexFormat);
        out.put<UInt16>(1);
        out.put<UInt32>(static_cast<UInt32>(recordIndexAt(type) + recordIndexSize));
        putStateRecord(out, 'q');
    }
    return out.take();
}

// Only a key that names a state record could answer otherwise with another
// type's records: tables that hold none are read once for all 200 types,
// where looking at each of them again for each type would cost 40,000 keys
// in a layout of 10,020 bytes.
TEST_F(StateRecordsTest, TablesThatNameNoStateRecordAreReadOnceForAllTypes) {
    const std::vector<UInt8> layout = recordsNoKeyNames(200, 200);
    ASSERT_EQ(layout.size(), 10'020);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(keyCodeIn(layout, 'q'), 0xFFFF);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "not malformed";

    const KeyboardLayoutData::Search search =
            KeyboardLayoutData::findKeyCode('q', layout.data(), layout.size());
    EXPECT_EQ(search.keysExamined, 200);
}

// The rule read plainly: each keyboard type in order, each table its key
// table index names, each key, with nothing searched once for many and no
// bound. For layouts the test made, which hold all they name.
class PlainSearch {
public:
    PlainSearch(const std::vector<UInt8>& layout, UInt16 character)
        : mLayout(layout), mCharacter(character) {}

    UInt16 keyCode() const {
        const UInt32 types = read<UInt32>(offsetof(UCKeyboardLayout, keyboardTypeCount));
        for (std::size_t type = 0; type < types; ++type) {
            const std::size_t header = LayoutWriter::headerAt(type);
            const std::size_t index =
                    read<UInt32>(header + offsetof(UCKeyboardTypeHeader, keyToCharTableIndexOffset));
            const std::size_t records =
                    read<UInt32>(header + offsetof(UCKeyboardTypeHeader, keyStateRecordsIndexOffset));
            if (read<UInt16>(index) != kUCKeyToCharTableIndexFormat) {
                continue;
            }
            const std::size_t keys =
                    read<UInt16>(index + offsetof(UCKeyToCharTableIndex, keyToCharTableSize));
            const std::size_t tables =
                    read<UInt32>(index + offsetof(UCKeyToCharTableIndex, keyToCharTableCount));
            for (std::size_t i = 0; i < tables; ++i) {
                const std::size_t table =
                        read<UInt32>(index + offsetof(UCKeyToCharTableIndex, keyToCharTableOffsets) + 4 * i);
                for (std::size_t key = 0; key < keys; ++key) {
                    if (gives(read<UCKeyOutput>(table + 2 * key), records)) {
                        return static_cast<UInt16>(key);
                    }
                }
            }
        }
        return 0xFFFF;
    }

private:
    template <typename T>
    T read(std::size_t at) const {
        T value;
        std::memcpy(&value, mLayout.data() + at, sizeof(T));
        return value;
    }

    bool gives(UCKeyOutput output, std::size_t records) const {
        const bool hasRecords = records != 0 && read<UInt16>(records) == kUCKeyStateRecordsIndexFormat;
        const UInt16 kind = output & kUCKeyOutputTestForIndexMask;
        if (kind == kUCKeyOutputSequenceIndexMask) {
            return false;
        }
        if (!hasRecords) {
            return output == mCharacter && output != 0xFFFE && output != 0xFFFF;
        }
        const std::size_t count =
                read<UInt16>(records + offsetof(UCKeyStateRecordsIndex, keyStateRecordCount));
        const std::size_t index = output & kUCKeyOutputGetIndexMask;
        if (kind == kUCKeyOutputStateIndexMask && index < count) {
            const std::size_t record = read<UInt32>(
                    records + offsetof(UCKeyStateRecordsIndex, keyStateRecordOffsets) + 4 * index);
            return read<UCKeyCharSeq>(record) == mCharacter;
        }
        return output <= 0xFFFD && output == mCharacter;
    }

    const std::vector<UInt8>& mLayout;
    const UInt16 mCharacter;
};

// Layouts drawn at random whose parts lie one after the other: key table
// indexes naming tables they share with each other, state record indexes,
// and keyboard types that pair them, outputs and records of a few
// characters, so that the keyboard types meet the same tables with other
// state records.
class RandomLayouts {
public:
    explicit RandomLayouts(unsigned seed) : mRandom(seed) {}

    std::vector<UInt8> next() {
        std::vector<Index> indexes(pick(1, 3));
        std::vector<std::size_t> tableKeys(pick(1, 4), 0);
        for (Index& index : indexes) {
            index.keys = pick(1, 256);
            index.tables.resize(pick(1, 4));
            for (std::size_t& table : index.tables) {
                table = pick(0, tableKeys.size() - 1);
                tableKeys[table] = std::max(tableKeys[table], index.keys);
            }
        }
        std::vector<std::size_t> recordCounts(pick(0, 3));
        for (std::size_t& count : recordCounts) {
            count = pick(0, 5);
        }
        std::vector<std::pair<std::size_t, std::optional<std::size_t>>> types(pick(1, 6));
        for (auto& [index, records] : types) {
            index = pick(0, indexes.size() - 1);
            if (!recordCounts.empty() && pick(0, 3) > 0) {
                records = pick(0, recordCounts.size() - 1);
            }
        }

        std::vector<std::size_t> indexAt;
        std::size_t at = LayoutWriter::headerAt(types.size());
        for (const Index& index : indexes) {
            indexAt.push_back(at);
            at += offsetof(UCKeyToCharTableIndex, keyToCharTableOffsets) +
                  sizeof(UInt32) * index.tables.size();
        }
        std::vector<std::size_t> tableAt;
        for (std::size_t keys : tableKeys) {
            tableAt.push_back(at);
            at += sizeof(UCKeyOutput) * keys;
        }
        std::vector<std::size_t> recordsAt;
        for (std::size_t count : recordCounts) {
            recordsAt.push_back(at);
            at += offsetof(UCKeyStateRecordsIndex, keyStateRecordOffsets) + sizeof(UInt32) * count;
        }

        LayoutWriter out(types.size(), [&](std::size_t type) {
            UCKeyboardTypeHeader header{};
            header.keyboardTypeLast = 255;
            header.keyToCharTableIndexOffset = static_cast<UInt32>(indexAt[types[type].first]);
            if (types[type].second) {
                header.keyStateRecordsIndexOffset = static_cast<UInt32>(recordsAt[*types[type].second]);
            }
            return header;
        });
        for (const Index& index : indexes) {
            out.put<UInt16>(kUCKeyToCharTableIndexFormat);
            out.put<UInt16>(static_cast<UInt16>(index.keys));
            out.put<UInt32>(static_cast<UInt32>(index.tables.size()));
            for (std::size_t table : index.tables) {
                out.put<UInt32>(static_cast<UInt32>(tableAt[table]));
            }
        }
        for (std::size_t keys : tableKeys) {
            for (std::size_t key = 0; key < keys; ++key) {
                out.put<UCKeyOutput>(pick(0, 2) > 0 ? 0xFFFF : OUTPUTS[pick(0, std::size(OUTPUTS) - 1)]);
            }
        }
        // The records follow all the record indexes.
        std::size_t recordAt = at;
        for (std::size_t count : recordCounts) {
            out.put<UInt16>(kUCKeyStateRecordsIndexFormat);
            out.put<UInt16>(static_cast<UInt16>(count));
            for (std::size_t record = 0; record < count; ++record, recordAt += STATE_RECORD_SIZE) {
                out.put<UInt32>(static_cast<UInt32>(recordAt));
            }
        }
        for (std::size_t count : recordCounts) {
            for (std::size_t record = 0; record < count; ++record) {
                putStateRecord(out, RECORD_CHARACTERS[pick(0, std::size(RECORD_CHARACTERS) - 1)]);
            }
        }
        return out.take();
    }

private:
    struct Index {
        std::size_t keys = 0;
        std::vector<std::size_t> tables;
    };

    // Characters, state records within and beyond the counts drawn, a
    // sequence, and the two outputs that give nothing.
    static constexpr UCKeyOutput OUTPUTS[] = {'a',    'b',    'c',    'd',    0x4000, 0x4001, 0x4002,
                                              0x4003, 0x4004, 0x4005, 0x8001, 0xFFFE, 0xFFFF};
    static constexpr UCKeyCharSeq RECORD_CHARACTERS[] = {'a', 'b', 'c', 'd', 'e', 0x4001};

    std::size_t pick(std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(mRandom);
    }

    std::mt19937 mRandom;
};

constexpr UInt16 SEARCHED[] = {'a',    'b',    'c',    'd',    'e',    'z',   0x4000,
                               0x4001, 0x4003, 0x4005, 0x8001, 0xFFFE, 0xFFFF};

TEST_F(StateRecordsTest, RandomLayoutsWhosePartsShareNoBytesAreSearchedAsThePlainRuleSays) {
    constexpr unsigned SEED = 7;
    constexpr int LAYOUTS = 3000;
    RandomLayouts layouts(SEED);
    int malformed = 0;
    int wrong = 0;
    std::ostringstream first;
    for (int number = 0; number < LAYOUTS; ++number) {
        const std::vector<UInt8> layout = layouts.next();
        for (UInt16 character : SEARCHED) {
            const KeyboardLayoutData::Search search =
                    KeyboardLayoutData::findKeyCode(character, layout.data(), layout.size());
            const UInt16 expected = PlainSearch(layout, character).keyCode();
            malformed += search.isMalformed;
            wrong += !search.isMalformed && search.keyCode.value_or(0xFFFF) != expected;
            if ((search.isMalformed || search.keyCode.value_or(0xFFFF) != expected) && first.tellp() == 0) {
                first << "layout " << number << " (" << layout.size() << " bytes), character 0x" << std::hex
                      << character << ": expected " << expected << std::dec << ", examined "
                      << search.keysExamined;
            }
        }
    }

    EXPECT_EQ(malformed, 0) << "the first: " << first.str();
    EXPECT_EQ(wrong, 0) << "the first: " << first.str();
}

}  // namespace
