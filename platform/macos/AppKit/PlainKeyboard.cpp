#include <standin/TextInputControl.h>

namespace standin::appkit {

namespace {

// The editing command that the key of the character stands for; "noop:" for
// a control or function-key character without one, nullptr for text.
const char* commandOf(unichar character) {
    struct Binding {
        unichar character;
        const char* selector;
    };
    static constexpr Binding bindings[] = {
            {0x0003, "insertNewline:"},
            {0x0009, "insertTab:"},
            {0x000D, "insertNewline:"},
            {0x001B, "cancelOperation:"},
            {0x007F, "deleteBackward:"},
            {0xF700, "moveUp:"},
            {0xF701, "moveDown:"},
            {0xF702, "moveLeft:"},
            {0xF703, "moveRight:"},
            {0xF728, "deleteForward:"},
            {0xF729, "scrollToBeginningOfDocument:"},
            {0xF72B, "scrollToEndOfDocument:"},
            {0xF72C, "scrollPageUp:"},
            {0xF72D, "scrollPageDown:"},
    };
    for (const Binding& binding : bindings) {
        if (binding.character == character) {
            return binding.selector;
        }
    }
    const bool isControl = character < 0x20 || character == 0x7F;
    const bool isFunctionKey = character >= 0xF700 && character <= 0xF8FF;
    return isControl || isFunctionKey ? "noop:" : nullptr;
}

}  // namespace

bool plainKeyboard(ns::NSEvent* event, ns::NSTextInputClient* client) {
    ns::NSString* characters = event->type() == ns::NSEventTypeKeyDown ? event->characters() : nullptr;
    if (characters == nullptr || characters->length() == 0) {
        return false;
    }
    const bool isShortcut =
            (event->modifierFlags() & (ns::NSEventModifierFlagCommand | ns::NSEventModifierFlagControl)) != 0;
    const char* command = isShortcut ? "noop:" : commandOf(characters->characterAtIndex(0));
    if (command != nullptr) {
        client->doCommandBySelector(command);
    } else {
        client->insertText(characters, NSMakeRange(static_cast<NSUInteger>(NSNotFound), 0));
    }
    return true;
}

}  // namespace standin::appkit
