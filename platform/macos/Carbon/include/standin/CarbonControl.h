#pragma once

#include <Carbon/Carbon.h>

#include <optional>
#include <string>
#include <vector>

// The control side of the Carbon stand-in: the machine's keyboard input
// sources and keyboard type, and a builder of keyboard layouts in the
// platform's format.

namespace standin::carbon {

// In dead-key state `state`, the key gives `output` and the state ends.
struct StateEntry {
    UInt16 state = 0;
    UCKeyCharSeq output = 0;
};

struct StateRecord {
    UCKeyCharSeq stateZeroOutput = 0xFFFF;
    // Not 0: in state 0 the key is a dead key that enters this state.
    UInt16 stateZeroNextState = 0;
    std::vector<StateEntry> entries;
};

struct KeyboardType {
    UInt32 first = 0;
    UInt32 last = 0;
    // Entry i: the table of modifier state i (the event modifiers shifted
    // right by 8); others use the default.
    std::vector<UInt8> tableForModifiers;
    UInt16 defaultTable = 0;
    // One output per key code. Shorter tables are filled up with 0xFFFF (no
    // output) to the longest.
    std::vector<std::vector<UCKeyOutput>> tables;
    // Without a value, the keyboard type has no state records (offset 0).
    std::optional<std::vector<StateRecord>> stateRecords;
    // Of states 1, 2 and so on; none when empty.
    std::vector<UCKeyCharSeq> terminators;
    // Character sequences 0, 1 and so on; none when empty.
    std::vector<std::u16string> sequences;
};

// The 'uchr' data of a layout with the keyboard types, in this order.
CARBON_STANDIN_EXPORT std::vector<UInt8> buildKeyboardLayout(const std::vector<KeyboardType>& types);

// A new keyboard input source with the layout data; without any, an input
// method that has no keyboard layout. Owned by the caller (CFRelease).
CARBON_STANDIN_EXPORT TISInputSourceRef
createInputSource(const std::optional<std::vector<UInt8>>& layoutData);

// The sources that the TISCopy calls answer, retained; NULL: none.
CARBON_STANDIN_EXPORT void setCurrentKeyboardInputSource(TISInputSourceRef source);
CARBON_STANDIN_EXPORT void setCurrentKeyboardLayoutInputSource(TISInputSourceRef source);
CARBON_STANDIN_EXPORT void setInputSourceForLanguage(const std::string& language, TISInputSourceRef source);
// LMGetKbdType; 40 at start.
CARBON_STANDIN_EXPORT void setKeyboardType(UInt8 type);

// No input sources, keyboard type 40.
CARBON_STANDIN_EXPORT void reset();

}  // namespace standin::carbon
