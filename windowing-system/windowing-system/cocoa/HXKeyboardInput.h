#pragma once

#include <Foundation/Foundation.h>

// AppKit's key events in Java's vocabulary: Java's key codes, its modifier
// bits (Shift 1, Control 2, Command 4, Option 8), the caps-lock state and the
// mask of pressed mouse buttons. Runs on the caller's thread.
namespace HXKeyboardInput {

// The Java key code of the characters' first UTF-16 unit; the AppKit key code
// tells the keypad's keys from the main block's, and caps lock (57) gives 122
// whatever the characters. 0 for no characters or a character without a code.
int translateKeyCode(unsigned short keyCode, ns::NSString* characters);
// Java's modifier bits of AppKit's modifier flags.
int translateNativeModifier(NSUInteger flags);
bool isCapsLockPressed(NSUInteger flags);
// AppKit's pressed-buttons mask with right (bit 1) and middle (bit 2)
// exchanged, as Java numbers them.
NSUInteger translateNativeMouseMask(NSUInteger mask);

}  // namespace HXKeyboardInput
