#pragma once

#include <MacTypes.h>

#include <cstddef>
#include <cstdint>
#include <optional>

// The search of a 'uchr' keyboard layout for the key that gives a character.
// The layout comes from outside the system (the user's input sources), so it
// is read within its size, and the search does no more work than the size
// allows: a layout whose offsets or counts point outside it, or whose offset
// lists and key tables overlap, is malformed and answers nothing. Each key
// table is read once, however many key table indexes name it and whatever
// state records go with them; with other state records only the keys whose
// output lies in the state range can answer otherwise, and only those are
// looked at again.
namespace KeyboardLayoutData {

struct Search {
    bool isMalformed = false;
    // The first AppKit key code that gives the character; nothing when none does.
    std::optional<std::uint16_t> keyCode;
    // How many keys' outputs the search compared with the character: each
    // key of a table once, and each key looked at again for other state
    // records, no more than the layout's size holds.
    std::size_t keysExamined = 0;
};

Search findKeyCode(UInt16 character, const UInt8* layout, std::size_t size);
// The same search of a layout whose size the caller does not know: it is
// trusted to hold every byte its offsets name, as a well-formed layout does,
// and the search does no more work than those bytes allow.
Search findKeyCodeTrustingOffsets(UInt16 character, const UInt8* layout);

// Writes that a layout was malformed to standard error, the first time only.
void reportMalformedLayout();
// Lets the next malformed layout be reported again (tests).
void forgetReportedMalformedLayout();

}  // namespace KeyboardLayoutData
