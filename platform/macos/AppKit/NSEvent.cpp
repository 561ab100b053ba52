#include <AppKit/NSEvent.h>

#include "InputRecord.h"

namespace ns {

NSEvent* NSEvent::keyEventWithType(NSEventType type, NSPoint location, NSEventModifierFlags flags,
                                   double timestamp, NSInteger windowNumber, NSObject*, NSString* characters,
                                   NSString* charactersIgnoringModifiers, bool isARepeat,
                                   unsigned short keyCode) {
    auto* event = new NSEvent();
    event->mType = type;
    event->mLocation = location;
    event->mModifierFlags = flags;
    event->mTimestamp = timestamp;
    event->mWindowNumber = windowNumber;
    event->mCharacters = Ref<NSString>::retain(characters);
    event->mCharactersIgnoringModifiers = Ref<NSString>::retain(charactersIgnoringModifiers);
    event->mIsARepeat = isARepeat;
    event->mKeyCode = keyCode;
    return autoreleased(event);
}

NSEvent* NSEvent::mouseEventWithType(NSEventType type, NSPoint location, NSEventModifierFlags flags,
                                     double timestamp, NSInteger windowNumber, NSObject*, NSInteger,
                                     NSInteger, float) {
    auto* event = new NSEvent();
    event->mType = type;
    event->mLocation = location;
    event->mModifierFlags = flags;
    event->mTimestamp = timestamp;
    event->mWindowNumber = windowNumber;
    return autoreleased(event);
}

NSUInteger NSEvent::pressedMouseButtons() {
    return inputRecord().deviceState().pressedMouseButtons;
}

NSEventModifierFlags NSEvent::currentModifierFlags() {
    return inputRecord().deviceState().modifierFlags;
}

NSPoint NSEvent::mouseLocation() {
    return inputRecord().deviceState().mouseLocation;
}

}  // namespace ns
