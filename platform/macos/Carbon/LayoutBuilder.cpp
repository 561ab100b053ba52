#include <standin/CarbonControl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace standin::carbon {

namespace {

// Appends values in the machine's byte order, as the platform keeps layouts
// in memory, and fills in offsets once what they point to is written.
class LayoutWriter {
public:
    std::size_t size() const { return mBytes.size(); }

    template <typename T>
    void put(T value) {
        const std::size_t at = mBytes.size();
        mBytes.resize(at + sizeof(T));
        std::memcpy(mBytes.data() + at, &value, sizeof(T));
    }

    template <typename T>
    void putAt(std::size_t at, T value) {
        std::memcpy(mBytes.data() + at, &value, sizeof(T));
    }

    void alignTo4() { mBytes.resize((mBytes.size() + 3) & ~std::size_t{3}); }

    std::vector<UInt8> take() { return std::move(mBytes); }

private:
    std::vector<UInt8> mBytes;
};

UInt32 offsetOf(std::size_t at) {
    return static_cast<UInt32>(at);
}

std::size_t writeModifiers(LayoutWriter& out, const KeyboardType& type) {
    const std::size_t start = out.size();
    out.put<UInt16>(kUCKeyModifiersToTableNumFormat);
    out.put<UInt16>(type.defaultTable);
    out.put<UInt32>(static_cast<UInt32>(type.tableForModifiers.size()));
    for (UInt8 table : type.tableForModifiers) {
        out.put<UInt8>(table);
    }
    out.alignTo4();
    return start;
}

std::size_t writeKeyTables(LayoutWriter& out, const KeyboardType& type) {
    std::size_t tableSize = 0;
    for (const auto& table : type.tables) {
        tableSize = std::max(tableSize, table.size());
    }
    const std::size_t start = out.size();
    out.put<UInt16>(kUCKeyToCharTableIndexFormat);
    out.put<UInt16>(static_cast<UInt16>(tableSize));
    out.put<UInt32>(static_cast<UInt32>(type.tables.size()));
    const std::size_t offsets = out.size();
    for (std::size_t i = 0; i < type.tables.size(); ++i) {
        out.put<UInt32>(0);
    }
    for (std::size_t i = 0; i < type.tables.size(); ++i) {
        out.putAt<UInt32>(offsets + 4 * i, offsetOf(out.size()));
        for (std::size_t key = 0; key < tableSize; ++key) {
            out.put<UInt16>(key < type.tables[i].size() ? type.tables[i][key] : UCKeyOutput{0xFFFF});
        }
        out.alignTo4();
    }
    return start;
}

std::size_t writeStateRecords(LayoutWriter& out, const std::vector<StateRecord>& records) {
    const std::size_t start = out.size();
    out.put<UInt16>(kUCKeyStateRecordsIndexFormat);
    out.put<UInt16>(static_cast<UInt16>(records.size()));
    const std::size_t offsets = out.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
        out.put<UInt32>(0);
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        out.putAt<UInt32>(offsets + 4 * i, offsetOf(out.size()));
        out.put<UInt16>(records[i].stateZeroOutput);
        out.put<UInt16>(records[i].stateZeroNextState);
        out.put<UInt16>(static_cast<UInt16>(records[i].entries.size()));
        out.put<UInt16>(kUCKeyStateEntryTerminalFormat);
        for (const StateEntry& entry : records[i].entries) {
            out.put<UInt16>(entry.state);
            out.put<UInt16>(entry.output);
        }
    }
    return start;
}

std::size_t writeTerminators(LayoutWriter& out, const std::vector<UCKeyCharSeq>& terminators) {
    const std::size_t start = out.size();
    out.put<UInt16>(kUCKeyStateTerminatorsFormat);
    out.put<UInt16>(static_cast<UInt16>(terminators.size()));
    for (UCKeyCharSeq terminator : terminators) {
        out.put<UInt16>(terminator);
    }
    out.alignTo4();
    return start;
}

std::size_t writeSequences(LayoutWriter& out, const std::vector<std::u16string>& sequences) {
    const std::size_t start = out.size();
    out.put<UInt16>(kUCKeySequenceDataIndexFormat);
    out.put<UInt16>(static_cast<UInt16>(sequences.size()));
    // Offsets from the start of this index: the characters follow the
    // count + 1 offsets.
    std::size_t at = 4 + 2 * (sequences.size() + 1);
    for (const std::u16string& sequence : sequences) {
        out.put<UInt16>(static_cast<UInt16>(at));
        at += 2 * sequence.size();
    }
    out.put<UInt16>(static_cast<UInt16>(at));
    for (const std::u16string& sequence : sequences) {
        for (char16_t unit : sequence) {
            out.put<UInt16>(unit);
        }
    }
    out.alignTo4();
    return start;
}

}  // namespace

std::vector<UInt8> buildKeyboardLayout(const std::vector<KeyboardType>& types) {
    LayoutWriter out;
    out.put<UInt16>(kUCKeyLayoutHeaderFormat);
    out.put<UInt16>(0);
    out.put<UInt32>(0);
    out.put<UInt32>(static_cast<UInt32>(types.size()));
    const std::size_t headers = out.size();
    for (std::size_t i = 0; i < types.size() * sizeof(UCKeyboardTypeHeader); ++i) {
        out.put<UInt8>(0);
    }
    for (std::size_t i = 0; i < types.size(); ++i) {
        const KeyboardType& type = types[i];
        UCKeyboardTypeHeader header{};
        header.keyboardTypeFirst = type.first;
        header.keyboardTypeLast = type.last;
        header.keyModifiersToTableNumOffset = offsetOf(writeModifiers(out, type));
        header.keyToCharTableIndexOffset = offsetOf(writeKeyTables(out, type));
        if (type.stateRecords) {
            header.keyStateRecordsIndexOffset = offsetOf(writeStateRecords(out, *type.stateRecords));
        }
        if (!type.terminators.empty()) {
            header.keyStateTerminatorsOffset = offsetOf(writeTerminators(out, type.terminators));
        }
        if (!type.sequences.empty()) {
            header.keySequenceDataIndexOffset = offsetOf(writeSequences(out, type.sequences));
        }
        out.putAt(headers + i * sizeof(UCKeyboardTypeHeader), header);
    }
    return out.take();
}

}  // namespace standin::carbon
