// Keyboard layout ('uchr') data from an input source: the search for the key
// that gives a character, which goes through no more keys than the layout
// holds, the same search trusting the layout's offsets for its size, and the
// translation of every key through the Carbon stand-in, with and without
// Shift, carrying the dead-key state from key to key.
//
// Input: the character searched for (u16, little-endian), the keyboard type,
// then the layout.

#include <Carbon/Carbon.h>
#include <Foundation/Foundation.h>
#include <standin/CarbonControl.h>

#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "KeyboardLayoutData.h"
#include "KeyboardLayouts.h"

namespace {

constexpr UInt16 KEY_CODES = 128;
constexpr UInt32 SHIFT = 0x02;
constexpr UniCharCount ROOM = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const uint8_t low = input.byte();
    const UniChar character = static_cast<UniChar>(low | input.byte() << 8);
    const UInt32 keyboardType = input.byte();
    const auto bytes = input.rest();
    // Exactly the layout's size, so that a read past it is caught.
    const std::vector<UInt8> layout(bytes.begin(), bytes.end());

    const KeyboardLayoutData::Search search =
            KeyboardLayoutData::findKeyCode(character, layout.data(), layout.size());
    fuzzCheck(search.keysExamined <= layout.size() / sizeof(UCKeyOutput),
              "the search goes through no more keys than the layout holds");
    // A layout the sized search could read holds every byte it names, which
    // is what the search of a layout of unknown size trusts.
    if (!search.isMalformed) {
        const KeyboardLayoutData::Search trusting =
                KeyboardLayoutData::findKeyCodeTrustingOffsets(character, layout.data());
        fuzzCheck(trusting.keysExamined <= layout.size() / sizeof(UCKeyOutput),
                  "the search of a layout of unknown size goes through no more keys than the bytes it names "
                  "hold");
        fuzzCheck(trusting.isMalformed || trusting.keyCode == search.keyCode,
                  "both searches find the same key");
    }

    TISInputSourceRef source = standin::carbon::createInputSource(layout);
    const auto* translated = reinterpret_cast<const UCKeyboardLayout*>(CFDataGetBytePtr(
            static_cast<CFDataRef>(TISGetInputSourceProperty(source, kTISPropertyUnicodeKeyLayoutData))));
    {
        ns::NSAutoreleasePool pool;
        for (UInt16 key = 0; key < KEY_CODES; ++key) {
            getCharsForKeyAndLayout(key, source);
        }
    }
    for (UInt32 modifiers : {UInt32{0}, SHIFT}) {
        UInt32 deadKeyState = 0;
        for (UInt16 key = 0; key < KEY_CODES; ++key) {
            UniChar characters[ROOM];
            UniCharCount length = 0;
            const OSStatus status = UCKeyTranslate(translated, key, kUCKeyActionDown, modifiers, keyboardType,
                                                   0, &deadKeyState, ROOM, &length, characters);
            fuzzCheck(length <= ROOM, "the characters fit the room given");
            if (status != noErr) {
                deadKeyState = 0;
            }
        }
    }
    CFRelease(source);
    return 0;
}
