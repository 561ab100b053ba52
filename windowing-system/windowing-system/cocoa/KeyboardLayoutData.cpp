#include "KeyboardLayoutData.h"

#include <Carbon/UnicodeUtilities.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace KeyboardLayoutData {

namespace {

// An output names a state record by its low bits: the records beyond those
// are never reached.
constexpr std::size_t REACHABLE_STATE_RECORDS = std::size_t{kUCKeyOutputGetIndexMask} + 1;

// Reads values at offsets of the layout; a read outside it marks the reader
// invalid and gives 0, and the caller stops when it sees that.
//
// The walk also pays for what it goes through out of a budget: each offset
// list once, each key of a key table the first time it is read, and what the
// search looks at again (see KeySearch). A layout whose parts share no bytes
// holds all that it pays for the first time; data whose lists or tables
// overlap would have the walk go over the same bytes again, and is malformed.
// Looking again costs a key or a few for each table that a keyboard type
// searches with other state records, which the types' own headers and
// records leave room for unless hundreds of types, whose records give the
// character, search one key table index of hundreds of tables that name
// state records.
//
// A layout of known size has its size for a budget. One whose size the
// caller does not know is trusted to hold every byte its offsets name, as a
// well-formed layout does, and has the bytes named so far: the walk names
// the lists and tables it pays for before it goes through them.
class Reader {
public:
    static Reader ofSize(const UInt8* bytes, std::size_t size) { return Reader(bytes, size, false); }
    static Reader trustingOffsets(const UInt8* bytes) {
        return Reader(bytes, std::numeric_limits<std::size_t>::max(), true);
    }

    bool isValid() const { return mIsValid; }

    template <typename T>
    T read(std::size_t offset) {
        if (!fits(offset, sizeof(T))) {
            mIsValid = false;
            return 0;
        }
        name(offset + sizeof(T));
        T value;
        std::memcpy(&value, mBytes + offset, sizeof(T));
        return value;
    }

    // Whether `count` items of `itemSize` bytes from `offset` lie inside the
    // layout; when not, the reader is invalid.
    bool holds(std::size_t offset, std::size_t count, std::size_t itemSize) {
        if (offset > mSize || (itemSize > 0 && count > (mSize - offset) / itemSize)) {
            mIsValid = false;
        } else {
            name(offset + count * itemSize);
        }
        return mIsValid;
    }

    // Pays for going through `bytes` more of the layout; when the budget
    // cannot, the reader is invalid.
    bool spend(std::size_t bytes) {
        const std::size_t budget = mBudgetIsNamedBytes ? mNamedEnd : mSize;
        if (bytes > budget - mSpent) {
            mIsValid = false;
        } else {
            mSpent += bytes;
        }
        return mIsValid;
    }

private:
    Reader(const UInt8* bytes, std::size_t size, bool budgetIsNamedBytes)
        : mBytes(bytes), mSize(bytes == nullptr ? 0 : size), mBudgetIsNamedBytes(budgetIsNamedBytes) {}

    bool fits(std::size_t offset, std::size_t length) const {
        return offset <= mSize && length <= mSize - offset;
    }

    void name(std::size_t end) { mNamedEnd = std::max(mNamedEnd, end); }

    const UInt8* mBytes;
    std::size_t mSize;
    bool mBudgetIsNamedBytes;
    // The end of the furthest bytes read or held so far.
    std::size_t mNamedEnd = 0;
    std::size_t mSpent = 0;
    bool mIsValid = true;
};

// A list of offsets in the layout, read in place.
struct Offsets {
    std::size_t at = 0;
    std::size_t count = 0;

    std::size_t offset(Reader& layout, std::size_t index) const {
        return layout.read<UInt32>(at + index * sizeof(UInt32));
    }
};

// What a key table index names: how many keys its tables have, and the
// tables, each once and in order, since a table named again gives no key
// before the first time.
struct KeyTables {
    std::size_t keys = 0;
    std::vector<std::size_t> tables;
};

// Where the parts of one keyboard type that the search reads lie.
struct KeyboardType {
    // None when the key table index has another format.
    const KeyTables* keyTables = nullptr;
    bool hasStateRecords = false;
    Offsets stateRecords;
};

// Whether the offsets of the list lie inside the layout, paying for them.
bool holdsOffsets(Reader& layout, const Offsets& list) {
    return layout.holds(list.at, list.count, sizeof(UInt32)) && layout.spend(list.count * sizeof(UInt32));
}

// The key table indexes and state record indexes checked so far, each once:
// every offset in them must lead to what the search reads there inside the
// layout, or the layout is malformed.
class CheckedParts {
public:
    const KeyTables* keyTables(Reader& layout, std::size_t index) {
        if (layout.read<UInt16>(index) != kUCKeyToCharTableIndexFormat) {
            return nullptr;
        }
        const auto [at, isNew] = mKeyTables.try_emplace(index);
        KeyTables& named = at->second;
        if (!isNew) {
            return &named;
        }
        named.keys = layout.read<UInt16>(index + offsetof(UCKeyToCharTableIndex, keyToCharTableSize));
        const Offsets tables{
                index + offsetof(UCKeyToCharTableIndex, keyToCharTableOffsets),
                layout.read<UInt32>(index + offsetof(UCKeyToCharTableIndex, keyToCharTableCount))};
        if (!holdsOffsets(layout, tables)) {
            return &named;
        }
        std::set<std::size_t> seen;
        for (std::size_t i = 0; i < tables.count && layout.isValid(); ++i) {
            const std::size_t table = tables.offset(layout, i);
            if (layout.holds(table, named.keys, sizeof(UCKeyOutput)) && seen.insert(table).second) {
                named.tables.push_back(table);
            }
        }
        return &named;
    }

    void checkStateRecords(Reader& layout, const Offsets& records) {
        if (!mStateRecords.insert(records.at).second || !holdsOffsets(layout, records)) {
            return;
        }
        for (std::size_t i = 0; i < records.count && layout.isValid(); ++i) {
            layout.holds(records.offset(layout, i), 1,
                         offsetof(UCKeyStateRecord, stateZeroCharData) + sizeof(UCKeyCharSeq));
        }
    }

private:
    std::map<std::size_t, KeyTables> mKeyTables;
    std::set<std::size_t> mStateRecords;
};

KeyboardType readKeyboardType(Reader& layout, std::size_t keyTableIndex, std::size_t stateRecordIndex,
                              CheckedParts& checked) {
    KeyboardType type;
    type.keyTables = checked.keyTables(layout, keyTableIndex);
    if (stateRecordIndex != 0 && layout.read<UInt16>(stateRecordIndex) == kUCKeyStateRecordsIndexFormat) {
        type.hasStateRecords = true;
        type.stateRecords = {stateRecordIndex + offsetof(UCKeyStateRecordsIndex, keyStateRecordOffsets),
                             layout.read<UInt16>(stateRecordIndex +
                                                 offsetof(UCKeyStateRecordsIndex, keyStateRecordCount))};
        checked.checkStateRecords(layout, type.stateRecords);
    }
    return type;
}

// The keyboard types of the layout in order; nothing when the layout is
// malformed. Keyboard types that name the same key tables and state records
// (layouts share them between keyboards) are one search, kept once.
std::optional<std::vector<KeyboardType>> readKeyboardTypes(Reader& layout, CheckedParts& checked) {
    const std::size_t count = layout.read<UInt32>(offsetof(UCKeyboardLayout, keyboardTypeCount));
    const std::size_t headers = offsetof(UCKeyboardLayout, keyboardTypeList);
    std::vector<KeyboardType> types;
    std::set<std::pair<std::size_t, std::size_t>> searches;
    if (layout.holds(headers, count, sizeof(UCKeyboardTypeHeader))) {
        for (std::size_t i = 0; i < count && layout.isValid(); ++i) {
            const std::size_t header = headers + i * sizeof(UCKeyboardTypeHeader);
            const std::size_t keyTableIndex =
                    layout.read<UInt32>(header + offsetof(UCKeyboardTypeHeader, keyToCharTableIndexOffset));
            const std::size_t stateRecordIndex =
                    layout.read<UInt32>(header + offsetof(UCKeyboardTypeHeader, keyStateRecordsIndexOffset));
            if (searches.emplace(keyTableIndex, stateRecordIndex).second) {
                types.push_back(readKeyboardType(layout, keyTableIndex, stateRecordIndex, checked));
            }
        }
    }
    return layout.isValid() ? std::optional(std::move(types)) : std::nullopt;
}

bool isInStateRange(UInt16 output) {
    return (output & kUCKeyOutputTestForIndexMask) == kUCKeyOutputStateIndexMask;
}

// Whether the key's output is the character. A state record gives its
// state-0 character; an index beyond the records is a character itself.
bool gives(UCKeyOutput output, UInt16 character, Reader& layout, const KeyboardType& type) {
    const UInt16 kind = output & kUCKeyOutputTestForIndexMask;
    if (kind == kUCKeyOutputSequenceIndexMask) {
        return false;
    }
    if (!type.hasStateRecords) {
        return output == character && output != 0xFFFE && output != 0xFFFF;
    }
    if (kind == kUCKeyOutputStateIndexMask) {
        const std::size_t index = output & kUCKeyOutputGetIndexMask;
        if (index < type.stateRecords.count) {
            return layout.read<UCKeyCharSeq>(type.stateRecords.offset(layout, index) +
                                             offsetof(UCKeyStateRecord, stateZeroCharData)) == character;
        }
        return output == character;
    }
    return output <= 0xFFFD && output == character;
}

// The search for the first key that gives one character, keyboard type by
// keyboard type.
//
// Whether an output gives the character depends on the keyboard type's state
// records only when the output lies in the state range: any other key that
// did not give it with one type's records does not give it with another's.
// So each key table is read once, however many key table indexes name it and
// whatever state records go with them, and the reading notes the first key of
// each output in the state range. Searched again with other state records, a
// table is searched through those first keys alone, or, where they are
// fewer, through the outputs that give the character with the new records,
// each looked up. A keyboard type finds nothing new in tables read through
// when its records make no such output give the character, or when the
// tables hold no output in the state range.
//
// Each look at a table is paid for: every key it reads or looks at again,
// and one key where it finds nothing left to look at.
class KeySearch {
public:
    KeySearch(UInt16 character, Reader& layout) : mCharacter(character), mLayout(layout) {}

    std::optional<std::uint16_t> find(const KeyboardType& type) {
        if (type.keyTables == nullptr || type.keyTables->keys == 0) {
            return std::nullopt;
        }
        const std::vector<UCKeyOutput>& giving = stateOutputsGiving(type);
        const auto readThrough = mReadThrough.find(type.keyTables);
        if (readThrough != mReadThrough.end() && (giving.empty() || !readThrough->second)) {
            return std::nullopt;
        }
        bool holdsStateOutputs = false;
        for (std::size_t table : type.keyTables->tables) {
            if (std::optional<std::uint16_t> key = findInTable(table, type, giving)) {
                return key;
            }
            if (!mLayout.isValid()) {
                return std::nullopt;
            }
            const auto& firsts = mTables[table].firstStateOutputs;
            holdsStateOutputs =
                    holdsStateOutputs || (!firsts.empty() && firsts.front().first < type.keyTables->keys);
        }
        mReadThrough.emplace(type.keyTables, holdsStateOutputs);
        return std::nullopt;
    }

    std::size_t examined() const { return mExamined; }

private:
    // The keys of a table read so far, and the first key of each output in
    // the state range among them, in the order of the keys and by output.
    struct TableReading {
        std::size_t keysRead = 0;
        std::vector<std::pair<std::size_t, UCKeyOutput>> firstStateOutputs;
        std::unordered_map<UCKeyOutput, std::size_t> firstKeyOf;
    };

    // The outputs in the state range that give the character with the
    // keyboard type's state records, ascending: the records whose state-0
    // character it is, and the character itself when it is such an output
    // and names no record.
    const std::vector<UCKeyOutput>& stateOutputsGiving(const KeyboardType& type) {
        const auto [at, isNew] = mGiving.try_emplace(stateRecordsOf(type));
        std::vector<UCKeyOutput>& outputs = at->second;
        if (!isNew) {
            return outputs;
        }
        const std::size_t records =
                type.hasStateRecords ? std::min(type.stateRecords.count, REACHABLE_STATE_RECORDS) : 0;
        const auto keepIfGiving = [&](UCKeyOutput output) {
            if (gives(output, mCharacter, mLayout, type)) {
                outputs.push_back(output);
            }
        };
        for (std::size_t record = 0; record < records; ++record) {
            keepIfGiving(static_cast<UCKeyOutput>(kUCKeyOutputStateIndexMask | record));
        }
        if (isInStateRange(mCharacter) && (mCharacter & kUCKeyOutputGetIndexMask) >= records) {
            keepIfGiving(mCharacter);
        }
        return outputs;
    }

    // Searches the table's keys that the keyboard type's state records have
    // not been searched with.
    std::optional<std::uint16_t> findInTable(std::size_t table, const KeyboardType& type,
                                             const std::vector<UCKeyOutput>& giving) {
        const std::size_t keys = type.keyTables->keys;
        TableReading& reading = mTables[table];
        std::size_t& searched = mSearched[{table, stateRecordsOf(type)}];
        const std::size_t readBefore = std::min(keys, reading.keysRead);
        const auto& firsts = reading.firstStateOutputs;
        const auto keyFrom = [&](std::size_t key) {
            return std::partition_point(firsts.begin(), firsts.end(),
                                        [key](const auto& first) { return first.first < key; });
        };
        const auto from = keyFrom(searched);
        const auto to = keyFrom(readBefore);
        const std::size_t firstsToSearch = searched < readBefore ? static_cast<std::size_t>(to - from) : 0;
        const std::size_t again = std::min(giving.size(), firstsToSearch);
        const std::size_t fresh = keys > reading.keysRead ? keys - reading.keysRead : 0;
        if (!payFor(std::max<std::size_t>(1, again + fresh))) {
            return std::nullopt;
        }
        if (again > 0) {
            const std::optional<std::size_t> found = giving.size() < firstsToSearch
                                                             ? lookUp(reading, giving, readBefore)
                                                             : firstGiving(from, to, giving);
            if (found) {
                return static_cast<std::uint16_t>(*found);
            }
        }
        for (; reading.keysRead < keys; ++reading.keysRead) {
            const std::size_t key = reading.keysRead;
            const UCKeyOutput output = mLayout.read<UCKeyOutput>(table + key * sizeof(UCKeyOutput));
            ++mExamined;
            if (isInStateRange(output) && reading.firstKeyOf.try_emplace(output, key).second) {
                reading.firstStateOutputs.emplace_back(key, output);
            }
            if (gives(output, mCharacter, mLayout, type)) {
                return static_cast<std::uint16_t>(key);
            }
        }
        searched = std::max(searched, keys);
        return std::nullopt;
    }

    // The first key before `end` of an output that gives the character,
    // looked up output by output.
    std::optional<std::size_t> lookUp(const TableReading& reading, const std::vector<UCKeyOutput>& giving,
                                      std::size_t end) {
        std::optional<std::size_t> first;
        for (UCKeyOutput output : giving) {
            ++mExamined;
            const auto key = reading.firstKeyOf.find(output);
            if (key != reading.firstKeyOf.end() && key->second < end && (!first || key->second < *first)) {
                first = key->second;
            }
        }
        return first;
    }

    // The first of the first keys that gives the character, key by key.
    template <typename FirstKeys>
    std::optional<std::size_t> firstGiving(FirstKeys from, FirstKeys to,
                                           const std::vector<UCKeyOutput>& giving) {
        for (FirstKeys first = from; first != to; ++first) {
            ++mExamined;
            if (std::binary_search(giving.begin(), giving.end(), first->second)) {
                return first->first;
            }
        }
        return std::nullopt;
    }

    bool payFor(std::size_t keys) { return mLayout.spend(keys * sizeof(UCKeyOutput)); }

    // Where the keyboard type's state records lie; 0 for none.
    static std::size_t stateRecordsOf(const KeyboardType& type) {
        return type.hasStateRecords ? type.stateRecords.at : 0;
    }

    const UInt16 mCharacter;
    Reader& mLayout;
    std::map<std::size_t, TableReading> mTables;
    // How far each table has been searched with each state records.
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> mSearched;
    std::map<std::size_t, std::vector<UCKeyOutput>> mGiving;
    // The key table indexes all of whose tables have been read through, and
    // whether those hold an output in the state range.
    std::map<const KeyTables*, bool> mReadThrough;
    std::size_t mExamined = 0;
};

Search searchLayout(UInt16 character, Reader layout) {
    CheckedParts checked;
    const std::optional<std::vector<KeyboardType>> types = readKeyboardTypes(layout, checked);
    if (!types) {
        return Search{true, std::nullopt};
    }
    KeySearch keys(character, layout);
    for (const KeyboardType& type : *types) {
        if (std::optional<std::uint16_t> keyCode = keys.find(type)) {
            return Search{false, keyCode, keys.examined()};
        }
        if (!layout.isValid()) {
            return Search{true, std::nullopt, keys.examined()};
        }
    }
    return Search{false, std::nullopt, keys.examined()};
}

std::atomic<bool> malformedLayoutReported{false};

}  // namespace

Search findKeyCode(UInt16 character, const UInt8* layout, std::size_t size) {
    return searchLayout(character, Reader::ofSize(layout, size));
}

Search findKeyCodeTrustingOffsets(UInt16 character, const UInt8* layout) {
    return searchLayout(character, Reader::trustingOffsets(layout));
}

void reportMalformedLayout() {
    if (!malformedLayoutReported.exchange(true)) {
        std::fputs("Malformed keyboard layout data\n", stderr);
    }
}

void forgetReportedMalformedLayout() {
    malformedLayoutReported.store(false);
}

}  // namespace KeyboardLayoutData
