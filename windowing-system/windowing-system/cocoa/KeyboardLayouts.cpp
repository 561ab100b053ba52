#include "KeyboardLayouts.h"

#include <cstdio>
#include <iterator>

#include "HXKeyboardInput.h"
#include "KeyboardLayoutData.h"

namespace {

constexpr UInt16 NO_KEY = 0xFFFF;
constexpr unsigned short SPACE_KEY = 49;
constexpr UniCharCount MAX_CHARACTERS = 255;

// Java's key code of each AppKit key code from 0 to 126; -1 where the key's
// character differs between layouts and is looked up in the English one.
constexpr int US_KEY_CODES[] = {
        1,   19,  4,   6,   8,   7,   26,  24,  3,   22,  -1,  2,   17,  23,  5,   18,  25,  20,  28,
        29,  30,  31,  33,  32,  56,  36,  34,  49,  35,  27,  61,  15,  21,  60,  9,   16,  124, 12,
        10,  38,  11,  54,  52,  48,  51,  14,  13,  50,  126, 125, 65,  127, -1,  130, -1,  137, 115,
        122, 119, 117, 116, 120, 118, 121, 167, 92,  -1,  98,  -1,  95,  -1,  94,  186, 187, 188, 97,
        94,  -1,  96,  168, 169, 93,  82,  83,  84,  85,  86,  87,  88,  89,  170, 90,  91,  -1,  -1,
        -1,  155, 156, 157, 153, 158, 159, -1,  161, -1,  163, 166, 164, -1,  160, -1,  162, -1,  165,
        139, 148, 146, 128, 154, 149, 152, 147, 151, 184, 185, 143, 142,
};

static_assert(std::size(US_KEY_CODES) == 127, "one entry for each of the key codes 0 to 126");

// The key code a search found; a malformed layout is told of on standard error.
UInt16 keyCodeFound(const KeyboardLayoutData::Search& search) {
    if (search.isMalformed) {
        KeyboardLayoutData::reportMalformedLayout();
    }
    return search.keyCode.value_or(NO_KEY);
}

CFDataRef layoutDataOf(TISInputSourceRef source) {
    return static_cast<CFDataRef>(TISGetInputSourceProperty(source, kTISPropertyUnicodeKeyLayoutData));
}

// The key code of the character in the source's layout, with the two
// messages for a source or a layout that is missing.
UInt16 keyCodeForCharInSource(UniChar c, TISInputSourceRef source) {
    if (source == nullptr) {
        std::fputs("Could not find keyboard layout\n", stderr);
        return NO_KEY;
    }
    CFDataRef data = layoutDataOf(source);
    UInt16 keyCode = NO_KEY;
    if (data == nullptr) {
        std::fputs("Could not find layout data\n", stderr);
    } else {
        keyCode = keyCodeForCharInLayout(c, reinterpret_cast<const UCKeyboardLayout*>(CFDataGetBytePtr(data)),
                                         static_cast<std::size_t>(CFDataGetLength(data)));
    }
    CFRelease(source);
    return keyCode;
}

}  // namespace

unsigned short getTranslatedUsKeyCode(unsigned short keyCode, unsigned short fallback) {
    if (keyCode < std::size(US_KEY_CODES) && US_KEY_CODES[keyCode] >= 0) {
        return static_cast<unsigned short>(US_KEY_CODES[keyCode]);
    }
    TISInputSourceRef english = TISCopyInputSourceForLanguage(CFSTR("en"));
    if (english == nullptr) {
        return fallback;
    }
    ns::NSAutoreleasePool pool;
    ns::NSString* characters = getCharsForKeyAndLayout(keyCode, english);
    CFRelease(english);
    return characters->length() > 0
                   ? static_cast<unsigned short>(HXKeyboardInput::translateKeyCode(keyCode, characters))
                   : fallback;
}

ns::NSString* getCharsForKeyAndLayout(unsigned short keyCode, TISInputSourceRef source) {
    CFDataRef data = source == nullptr ? nullptr : layoutDataOf(source);
    if (data == nullptr || CFDataGetLength(data) == 0) {
        return ns::NSString::string();
    }
    const auto* layout = reinterpret_cast<const UCKeyboardLayout*>(CFDataGetBytePtr(data));
    UniChar characters[MAX_CHARACTERS];
    UniCharCount length = 0;
    UInt32 deadKeyState = 0;
    OSStatus status = UCKeyTranslate(layout, keyCode, kUCKeyActionDown, 0, LMGetKbdType(), 0, &deadKeyState,
                                     MAX_CHARACTERS, &length, characters);
    if (length == 0 && deadKeyState != 0) {
        // A dead key: the space after it gives the dead key's own character.
        status = UCKeyTranslate(layout, SPACE_KEY, kUCKeyActionDown, 0, LMGetKbdType(), 0, &deadKeyState,
                                MAX_CHARACTERS, &length, characters);
    }
    if (status != noErr || length == 0) {
        return ns::NSString::string();
    }
    return ns::NSString::stringWithCharacters(characters, length);
}

UInt16 keyCodeForCharWithLayout(UniChar c, const UCKeyboardLayout* layout) {
    return keyCodeFound(
            KeyboardLayoutData::findKeyCodeTrustingOffsets(c, reinterpret_cast<const UInt8*>(layout)));
}

UInt16 keyCodeForCharInLayout(UniChar c, const UCKeyboardLayout* layout, std::size_t layoutSize) {
    return keyCodeFound(
            KeyboardLayoutData::findKeyCode(c, reinterpret_cast<const UInt8*>(layout), layoutSize));
}

UInt16 usKeyCodeForChar(UniChar c) {
    return keyCodeForCharInSource(c, TISCopyInputSourceForLanguage(CFSTR("en")));
}

UInt16 keyCodeForChar(UniChar c) {
    return keyCodeForCharInSource(c, TISCopyCurrentKeyboardInputSource());
}
