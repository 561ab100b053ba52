#include "KeyboardLayoutData.h"

#include <Carbon/UnicodeUtilities.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

namespace KeyboardLayoutData {

namespace {

// Reads values at offsets of the layout; a read outside it marks the reader
// invalid and gives 0, and the caller stops when it sees that.
class Reader {
public:
    Reader(const UInt8* bytes, std::size_t size) : mBytes(bytes), mSize(bytes == nullptr ? 0 : size) {}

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

private:
    bool fits(std::size_t offset, std::size_t length) const {
        return offset <= mSize && length <= mSize - offset;
    }

    const UInt8* mBytes;
    std::size_t mSize;
    bool mIsValid = true;
};

// The parts of one keyboard type that the search reads, checked to lie in
// the layout.
struct KeyboardType {
    std::size_t tableSize = 0;
    std::vector<std::size_t> tables;
    bool hasStateRecords = false;
    std::vector<std::size_t> stateRecords;
};

// The `count` offsets stored from `at`, each checked to lead to `length` bytes
// inside the layout; the reader is invalid when one does not.
std::vector<std::size_t> readOffsets(Reader& layout, std::size_t at, std::size_t count, std::size_t length) {
    std::vector<std::size_t> offsets;
    if (layout.holds(at, count, sizeof(UInt32))) {
        for (std::size_t i = 0; i < count && layout.isValid(); ++i) {
            const std::size_t offset = layout.read<UInt32>(at + i * sizeof(UInt32));
            if (layout.holds(offset, 1, length)) {
                offsets.push_back(offset);
            }
        }
    }
    return offsets;
}

KeyboardType readKeyboardType(Reader& layout, std::size_t header) {
    KeyboardType type;
    const std::size_t index =
            layout.read<UInt32>(header + offsetof(UCKeyboardTypeHeader, keyToCharTableIndexOffset));
    if (layout.read<UInt16>(index) == kUCKeyToCharTableIndexFormat) {
        type.tableSize = layout.read<UInt16>(index + offsetof(UCKeyToCharTableIndex, keyToCharTableSize));
        type.tables =
                readOffsets(layout, index + offsetof(UCKeyToCharTableIndex, keyToCharTableOffsets),
                            layout.read<UInt32>(index + offsetof(UCKeyToCharTableIndex, keyToCharTableCount)),
                            type.tableSize * sizeof(UCKeyOutput));
    }
    const std::size_t records =
            layout.read<UInt32>(header + offsetof(UCKeyboardTypeHeader, keyStateRecordsIndexOffset));
    if (records != 0 && layout.read<UInt16>(records) == kUCKeyStateRecordsIndexFormat) {
        type.hasStateRecords = true;
        type.stateRecords = readOffsets(
                layout, records + offsetof(UCKeyStateRecordsIndex, keyStateRecordOffsets),
                layout.read<UInt16>(records + offsetof(UCKeyStateRecordsIndex, keyStateRecordCount)),
                offsetof(UCKeyStateRecord, stateZeroCharData) + sizeof(UCKeyCharSeq));
    }
    return type;
}

// Every keyboard type of the layout, in order; nothing when the layout is malformed.
std::optional<std::vector<KeyboardType>> readKeyboardTypes(Reader& layout) {
    const std::size_t count = layout.read<UInt32>(offsetof(UCKeyboardLayout, keyboardTypeCount));
    const std::size_t headers = offsetof(UCKeyboardLayout, keyboardTypeList);
    std::vector<KeyboardType> types;
    if (layout.holds(headers, count, sizeof(UCKeyboardTypeHeader))) {
        for (std::size_t i = 0; i < count && layout.isValid(); ++i) {
            types.push_back(readKeyboardType(layout, headers + i * sizeof(UCKeyboardTypeHeader)));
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
        if (index < type.stateRecords.size()) {
            return layout.read<UCKeyCharSeq>(type.stateRecords[index] +
                                             offsetof(UCKeyStateRecord, stateZeroCharData)) == character;
        }
        return output == character;
    }
    return output <= 0xFFFD && output == character;
}

std::atomic<bool> malformedLayoutReported{false};

}  // namespace

Search findKeyCode(UInt16 character, const UInt8* layoutBytes, std::size_t size) {
    Reader layout(layoutBytes, size);
    const std::optional<std::vector<KeyboardType>> types = readKeyboardTypes(layout);
    if (!types) {
        return Search{true, std::nullopt};
    }
    for (const KeyboardType& type : *types) {
        for (std::size_t table : type.tables) {
            for (std::size_t key = 0; key < type.tableSize; ++key) {
                const UCKeyOutput output = layout.read<UCKeyOutput>(table + key * sizeof(UCKeyOutput));
                if (gives(output, character, layout, type)) {
                    return Search{false, static_cast<std::uint16_t>(key)};
                }
            }
        }
    }
    return Search{};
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
