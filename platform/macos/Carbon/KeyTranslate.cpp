#include <Carbon/UnicodeUtilities.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "LayoutRegistry.h"

namespace {

// Thrown where the data does not hold what its offsets and counts say.
struct Malformed {};

// The layout's bytes; every read checks that it lies inside them.
class LayoutBytes {
public:
    LayoutBytes(const UInt8* bytes, std::size_t size) : mBytes(bytes), mSize(size) {}

    template <typename T>
    T read(std::size_t offset) const {
        if (offset > mSize || sizeof(T) > mSize - offset) {
            throw Malformed{};
        }
        T value;
        std::memcpy(&value, mBytes + offset, sizeof(T));
        return value;
    }

    // The format word at the start of a table; Malformed unless it is `format`.
    void expectFormat(std::size_t offset, UInt16 format) const {
        if (read<UInt16>(offset) != format) {
            throw Malformed{};
        }
    }

private:
    const UInt8* mBytes;
    std::size_t mSize;
};

// One keyboard type of a layout and the translation of one key through it.
class KeyboardTypeTranslation {
public:
    KeyboardTypeTranslation(const LayoutBytes& layout, std::size_t header)
        : mLayout(layout), mHeader(header) {}

    // The output of the key in the table that the modifier state chooses;
    // nothing for a key code beyond the table.
    std::optional<UCKeyOutput> keyOutput(UInt16 keyCode, UInt32 modifierKeyState) const {
        const std::size_t modifiers = field(offsetof(UCKeyboardTypeHeader, keyModifiersToTableNumOffset));
        mLayout.expectFormat(modifiers, kUCKeyModifiersToTableNumFormat);
        const UInt32 state = modifierKeyState & 0xFF;
        const UInt32 table =
                state < mLayout.read<UInt32>(modifiers + offsetof(UCKeyModifiersToTableNum, modifiersCount))
                        ? mLayout.read<UInt8>(modifiers + offsetof(UCKeyModifiersToTableNum, tableNum) +
                                              state)
                        : mLayout.read<UInt16>(modifiers +
                                               offsetof(UCKeyModifiersToTableNum, defaultTableNum));

        const std::size_t index = field(offsetof(UCKeyboardTypeHeader, keyToCharTableIndexOffset));
        mLayout.expectFormat(index, kUCKeyToCharTableIndexFormat);
        if (table >= mLayout.read<UInt32>(index + offsetof(UCKeyToCharTableIndex, keyToCharTableCount))) {
            throw Malformed{};
        }
        if (keyCode >= mLayout.read<UInt16>(index + offsetof(UCKeyToCharTableIndex, keyToCharTableSize))) {
            return std::nullopt;
        }
        const std::size_t offsets = index + offsetof(UCKeyToCharTableIndex, keyToCharTableOffsets);
        return mLayout.read<UInt16>(mLayout.read<UInt32>(offsets + 4 * table) + 2 * std::size_t{keyCode});
    }

    // Applies the key's output in the dead-key state, appending what it gives.
    void apply(UCKeyOutput output, UInt32& deadKeyState, std::vector<UniChar>& characters) const {
        const std::optional<std::size_t> record = stateRecord(output);
        if (!record) {
            endDeadKey(deadKeyState, characters);
            append(output, characters);
            return;
        }
        if (deadKeyState != 0) {
            if (std::optional<UCKeyCharSeq> combined = entryFor(*record, deadKeyState)) {
                deadKeyState = 0;
                append(*combined, characters);
                return;
            }
            endDeadKey(deadKeyState, characters);
        }
        const UInt16 next = mLayout.read<UInt16>(*record + offsetof(UCKeyStateRecord, stateZeroNextState));
        if (next != 0) {
            deadKeyState = next;
        } else {
            append(mLayout.read<UInt16>(*record + offsetof(UCKeyStateRecord, stateZeroCharData)), characters);
        }
    }

private:
    std::size_t field(std::size_t offsetInHeader) const {
        return mLayout.read<UInt32>(mHeader + offsetInHeader);
    }

    // The records, terminators or sequences of the keyboard type: the offset
    // of their index and its count; nothing when the type has none.
    std::optional<std::pair<std::size_t, UInt16>> table(std::size_t offsetInHeader, UInt16 format) const {
        const std::size_t offset = field(offsetInHeader);
        if (offset == 0) {
            return std::nullopt;
        }
        mLayout.expectFormat(offset, format);
        return std::make_pair(offset, mLayout.read<UInt16>(offset + 2));
    }

    std::optional<std::size_t> stateRecord(UCKeyOutput output) const {
        if ((output & kUCKeyOutputTestForIndexMask) != kUCKeyOutputStateIndexMask) {
            return std::nullopt;
        }
        const auto records = table(offsetof(UCKeyboardTypeHeader, keyStateRecordsIndexOffset),
                                   kUCKeyStateRecordsIndexFormat);
        const UInt16 index = output & kUCKeyOutputGetIndexMask;
        if (!records || index >= records->second) {
            return std::nullopt;
        }
        return mLayout.read<UInt32>(records->first + offsetof(UCKeyStateRecordsIndex, keyStateRecordOffsets) +
                                    4 * std::size_t{index});
    }

    std::optional<UCKeyCharSeq> entryFor(std::size_t record, UInt32 state) const {
        const UInt16 count = mLayout.read<UInt16>(record + offsetof(UCKeyStateRecord, stateEntryCount));
        if (count > 0 && mLayout.read<UInt16>(record + offsetof(UCKeyStateRecord, stateEntryFormat)) !=
                                 kUCKeyStateEntryTerminalFormat) {
            throw Malformed{};
        }
        const std::size_t entries = record + offsetof(UCKeyStateRecord, stateEntryData);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t entry = entries + i * sizeof(UCKeyStateEntryTerminal);
            if (mLayout.read<UInt16>(entry + offsetof(UCKeyStateEntryTerminal, curState)) == state) {
                return mLayout.read<UInt16>(entry + offsetof(UCKeyStateEntryTerminal, charData));
            }
        }
        return std::nullopt;
    }

    // A dead key followed by a key that does not combine with it gives its
    // terminator first.
    void endDeadKey(UInt32& deadKeyState, std::vector<UniChar>& characters) const {
        if (deadKeyState == 0) {
            return;
        }
        const auto terminators = table(offsetof(UCKeyboardTypeHeader, keyStateTerminatorsOffset),
                                       kUCKeyStateTerminatorsFormat);
        if (terminators && deadKeyState <= terminators->second) {
            append(mLayout.read<UInt16>(terminators->first +
                                        offsetof(UCKeyStateTerminators, keyStateTerminators) +
                                        2 * std::size_t{deadKeyState - 1}),
                   characters);
        }
        deadKeyState = 0;
    }

    // A character, or the characters of a sequence; 0xFFFE and 0xFFFF give none.
    void append(UCKeyCharSeq output, std::vector<UniChar>& characters) const {
        if ((output & kUCKeyOutputTestForIndexMask) == kUCKeyOutputSequenceIndexMask) {
            const auto sequences = table(offsetof(UCKeyboardTypeHeader, keySequenceDataIndexOffset),
                                         kUCKeySequenceDataIndexFormat);
            const UInt16 index = output & kUCKeyOutputGetIndexMask;
            if (sequences && index < sequences->second) {
                const std::size_t offsets =
                        sequences->first + offsetof(UCKeySequenceDataIndex, charSequenceOffsets);
                const UInt16 begin = mLayout.read<UInt16>(offsets + 2 * std::size_t{index});
                const UInt16 end = mLayout.read<UInt16>(offsets + 2 * (std::size_t{index} + 1));
                for (std::size_t at = begin; at + 2 <= end; at += 2) {
                    characters.push_back(mLayout.read<UInt16>(sequences->first + at));
                }
                return;
            }
        }
        if (output != 0xFFFE && output != 0xFFFF) {
            characters.push_back(output);
        }
    }

    const LayoutBytes& mLayout;
    const std::size_t mHeader;
};

// The header of the keyboard type whose range holds the type, else the first.
std::size_t keyboardTypeHeader(const LayoutBytes& layout, UInt32 keyboardType) {
    layout.expectFormat(offsetof(UCKeyboardLayout, keyLayoutHeaderFormat), kUCKeyLayoutHeaderFormat);
    const UInt32 count = layout.read<UInt32>(offsetof(UCKeyboardLayout, keyboardTypeCount));
    if (count == 0) {
        throw Malformed{};
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t header =
                offsetof(UCKeyboardLayout, keyboardTypeList) + i * sizeof(UCKeyboardTypeHeader);
        if (layout.read<UInt32>(header + offsetof(UCKeyboardTypeHeader, keyboardTypeFirst)) <= keyboardType &&
            keyboardType <= layout.read<UInt32>(header + offsetof(UCKeyboardTypeHeader, keyboardTypeLast))) {
            return header;
        }
    }
    return offsetof(UCKeyboardLayout, keyboardTypeList);
}

}  // namespace

OSStatus UCKeyTranslate(const UCKeyboardLayout* keyLayoutPtr, UInt16 virtualKeyCode, UInt16 keyAction,
                        UInt32 modifierKeyState, UInt32 keyboardType, OptionBits keyTranslateOptions,
                        UInt32* deadKeyState, UniCharCount maxStringLength, UniCharCount* actualStringLength,
                        UniChar unicodeString[]) {
    const std::optional<std::size_t> size = standin::carbon::layoutSize(keyLayoutPtr);
    if (!size || deadKeyState == nullptr || actualStringLength == nullptr || keyTranslateOptions != 0 ||
        (unicodeString == nullptr && maxStringLength > 0) ||
        (keyAction != kUCKeyActionDown && keyAction != kUCKeyActionUp)) {
        return paramErr;
    }
    *actualStringLength = 0;
    if (keyAction == kUCKeyActionUp) {
        return noErr;
    }
    try {
        const LayoutBytes layout(reinterpret_cast<const UInt8*>(keyLayoutPtr), *size);
        const KeyboardTypeTranslation translation(layout, keyboardTypeHeader(layout, keyboardType));
        UInt32 state = *deadKeyState;
        std::vector<UniChar> characters;
        if (std::optional<UCKeyOutput> output = translation.keyOutput(virtualKeyCode, modifierKeyState)) {
            translation.apply(*output, state, characters);
        }
        if (characters.size() > maxStringLength) {
            return kUCOutputBufferTooSmall;
        }
        std::copy(characters.begin(), characters.end(), unicodeString);
        *actualStringLength = characters.size();
        *deadKeyState = state;
        return noErr;
    } catch (const Malformed&) {
        return paramErr;
    }
}
