#pragma once

#include <Carbon/Carbon.h>
#include <Foundation/Foundation.h>

#include <cstddef>

// Keys and characters in keyboard layouts, exported under their own names for
// code outside the system.

#define HX_KEYBOARD_EXPORT extern "C" __attribute__((visibility("default")))

// Java's key code of the physical key, as if the English layout were active:
// a fixed table for AppKit key codes 0 to 126 (the keys that every layout
// places alike), else the code of the key's characters in the English input
// source, else `fallback`.
HX_KEYBOARD_EXPORT unsigned short getTranslatedUsKeyCode(unsigned short keyCode, unsigned short fallback);
// The characters the key gives without modifiers in the source's layout (a
// dead key's own character for a dead key); the empty string when the source
// has no layout or the key gives none. Borrowed.
HX_KEYBOARD_EXPORT ns::NSString* getCharsForKeyAndLayout(unsigned short keyCode, TISInputSourceRef source);
// The first AppKit key code whose key gives the character in the layout;
// 0xFFFF when none does or the layout is malformed (told once on standard
// error). The caller knows no size: the layout is read as far as its own
// offsets lead, as UCKeyTranslate reads it, and each key table is read once,
// however often it is named and whatever state records go with it; the
// search does no more work than the bytes those offsets name allow, which a
// well-formed layout holds. The system itself calls keyCodeForCharInLayout.
HX_KEYBOARD_EXPORT UInt16 keyCodeForCharWithLayout(UniChar c, const UCKeyboardLayout* layout);
// The same in the English layout and in the current keyboard input source.
HX_KEYBOARD_EXPORT UInt16 usKeyCodeForChar(UniChar c);
HX_KEYBOARD_EXPORT UInt16 keyCodeForChar(UniChar c);

// keyCodeForCharWithLayout within the layout's `layoutSize` bytes, for the
// layouts whose size the system knows. Not exported, and of another name, so
// that no caller of the exported form can reach it with a size missing.
UInt16 keyCodeForCharInLayout(UniChar c, const UCKeyboardLayout* layout, std::size_t layoutSize);
