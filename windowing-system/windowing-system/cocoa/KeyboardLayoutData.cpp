#include "KeyboardLayoutData.h"

#include <Carbon/UnicodeUtilities.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace KeyboardLayoutData {

namespace {

// Reads values at offsets of the layout; a read outside it marks the reader
// invalid and gives 0, and the caller stops when it sees that.
//
// The walk also pays for the offset lists and key tables it goes through out
// of a budget of the layout's size. It goes through each offset list once,
// and each key table once for each state records it is read with, however
// often the layout names them, so a valid layout, where no two of them share
// bytes, never runs out; data whose lists or tables overlap would have the
// walk go over the same bytes again, and is malformed.
class Reader {
public:
    Reader(const UInt8* bytes, std::size_t size)
        : mBytes(bytes), mSize(bytes == nullptr ? 0 : size), mBudget(mSize) {}

    bool isValid() const { return mIsValid; }

    template <typename T>
    T read(std::size_t offset) {
        if (!fits(offset, sizeof(T))) {
            mIsValid = false;
            return 0;
        }
        T value;
        std::memcpy(&value, mBytes + offset, sizeof(T));
        return value;
    }

    // Whether `count` items of `itemSize` bytes from `offset` lie inside the
    // layout; when not, the reader is invalid.
    bool holds(std::size_t offset, std::size_t count, std::size_t itemSize) {
        if (offset > mSize || (itemSize > 0 && count > (mSize - offset) / itemSize)) {
            mIsValid = false;
        }
        return mIsValid;
    }

    // Pays for going through `bytes` more of the layout; when the budget
    // cannot, the reader is invalid.
    bool spend(std::size_t bytes) {
        if (bytes > mBudget) {
            mIsValid = false;
        } else {
            mBudget -= bytes;
        }
        return mIsValid;
    }

private:
    bool fits(std::size_t offset, std::size_t length) const {
        return offset <= mSize && length <= mSize - offset;
    }

    const UInt8* mBytes;
    std::size_t mSize;
    std::size_t mBudget;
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

// Where the parts of one keyboard type that the search reads lie.
struct KeyboardType {
    std::size_t tableSize = 0;
    // None when the key table index has another format.
    Offsets tables;
    bool hasStateRecords = false;
    Offsets stateRecords;
};

// The offset lists checked so far, each once: every offset in one must lead
// to `length` bytes inside the layout, or the layout is malformed.
class CheckedOffsets {
public:
    void check(Reader& layout, const Offsets& list, std::size_t length) {
        if (!mChecked.insert(list.at).second) {
            return;
        }
        if (!layout.holds(list.at, list.count, sizeof(UInt32)) ||
            !layout.spend(list.count * sizeof(UInt32))) {
            return;
        }
        for (std::size_t i = 0; i < list.count && layout.isValid(); ++i) {
            layout.holds(list.offset(layout, i), 1, length);
        }
    }

private:
    std::set<std::size_t> mChecked;
};

struct Checked {
    CheckedOffsets tables;
    CheckedOffsets stateRecords;
};

KeyboardType readKeyboardType(Reader& layout, std::size_t keyTableIndex, std::size_t stateRecordIndex,
                              Checked& checked) {
    KeyboardType type;
    if (layout.read<UInt16>(keyTableIndex) == kUCKeyToCharTableIndexFormat) {
        type.tableSize =
                layout.read<UInt16>(keyTableIndex + offsetof(UCKeyToCharTableIndex, keyToCharTableSize));
        type.tables = {
                keyTableIndex + offsetof(UCKeyToCharTableIndex, keyToCharTableOffsets),
                layout.read<UInt32>(keyTableIndex + offsetof(UCKeyToCharTableIndex, keyToCharTableCount))};
        checked.tables.check(layout, type.tables, type.tableSize * sizeof(UCKeyOutput));
    }
    if (stateRecordIndex != 0 && layout.read<UInt16>(stateRecordIndex) == kUCKeyStateRecordsIndexFormat) {
        type.hasStateRecords = true;
        type.stateRecords = {stateRecordIndex + offsetof(UCKeyStateRecordsIndex, keyStateRecordOffsets),
                             layout.read<UInt16>(stateRecordIndex +
                                                 offsetof(UCKeyStateRecordsIndex, keyStateRecordCount))};
        checked.stateRecords.check(layout, type.stateRecords,
                                   offsetof(UCKeyStateRecord, stateZeroCharData) + sizeof(UCKeyCharSeq));
    }
    return type;
}

// The keyboard types of the layout in order; nothing when the layout is
// malformed. Keyboard types that name the same key tables and state records
// (layouts share them between keyboards) are one search, kept once.
std::optional<std::vector<KeyboardType>> readKeyboardTypes(Reader& layout) {
    const std::size_t count = layout.read<UInt32>(offsetof(UCKeyboardLayout, keyboardTypeCount));
    const std::size_t headers = offsetof(UCKeyboardLayout, keyboardTypeList);
    std::vector<KeyboardType> types;
    std::set<std::pair<std::size_t, std::size_t>> searches;
    Checked checked;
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

// How far each key table has been searched with each state records (by
// where they lie; 0 for none). A key that did not give the character does
// not give it when another index names its table again, so the search goes
// on from there, and pays for each key once.
class SearchedKeys {
public:
    // The keys of the table searched so far with the keyboard type's state
    // records, which the caller moves on as it searches further.
    std::size_t& of(std::size_t table, const KeyboardType& type) {
        return mSearched[{table, type.hasStateRecords ? type.stateRecords.at : 0}];
    }

    void countExamined() { ++mExamined; }
    std::size_t examined() const { return mExamined; }

private:
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> mSearched;
    std::size_t mExamined = 0;
};

// The first key of the keyboard type's tables that gives the character;
// stops when the walk runs out of budget.
std::optional<std::uint16_t> findInTables(UInt16 character, Reader& layout, const KeyboardType& type,
                                          SearchedKeys& searched) {
    if (type.tableSize == 0) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < type.tables.count; ++i) {
        const std::size_t table = type.tables.offset(layout, i);
        std::size_t& key = searched.of(table, type);
        if (key >= type.tableSize) {
            continue;
        }
        if (!layout.spend((type.tableSize - key) * sizeof(UCKeyOutput))) {
            return std::nullopt;
        }
        for (; key < type.tableSize; ++key) {
            searched.countExamined();
            if (gives(layout.read<UCKeyOutput>(table + key * sizeof(UCKeyOutput)), character, layout, type)) {
                return static_cast<std::uint16_t>(key);
            }
        }
    }
    return std::nullopt;
}

std::atomic<bool> malformedLayoutReported{false};

}  // namespace

Search findKeyCode(UInt16 character, const UInt8* layoutBytes, std::size_t size) {
    Reader layout(layoutBytes, size);
    const std::optional<std::vector<KeyboardType>> types = readKeyboardTypes(layout);
    if (!types) {
        return Search{true, std::nullopt};
    }
    SearchedKeys searched;
    for (const KeyboardType& type : *types) {
        if (std::optional<std::uint16_t> keyCode = findInTables(character, layout, type, searched)) {
            return Search{false, keyCode, searched.examined()};
        }
        if (!layout.isValid()) {
            return Search{true, std::nullopt, searched.examined()};
        }
    }
    return Search{false, std::nullopt, searched.examined()};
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
