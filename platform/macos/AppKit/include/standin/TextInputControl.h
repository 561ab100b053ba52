#pragma once

#include <AppKit/AppKit.h>

#include <functional>

// The control side of the input method behind every text input context of
// the AppKit stand-in.

namespace standin::appkit {

// What the input method does with an event that a view's input context
// hands it: whether it took the event. It talks to the view through the
// client meanwhile, as the system's input methods do: inserted text, marked
// text, editing commands (doCommandBySelector).
using InputMethod = std::function<bool(ns::NSEvent* event, ns::NSTextInputClient* client)>;

// Replaces the input method of every context; empty restores the plain keyboard.
NS_STANDIN_EXPORT void setInputMethod(InputMethod inputMethod);

// The input method of a keyboard without composition, the one in place at
// start. It takes every key press with characters: a press with Command or
// Control, or whose first character is a control or function-key character,
// is an editing command ("moveLeft:", "insertNewline:", "deleteBackward:" and
// the like, "noop:" for a key without one); any other inserts its characters
// with the replacement range (NSNotFound, 0). Releases, modifier changes,
// pointer events and presses without characters it leaves.
NS_STANDIN_EXPORT bool plainKeyboard(ns::NSEvent* event, ns::NSTextInputClient* client);

}  // namespace standin::appkit
