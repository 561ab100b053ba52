#include <AppKit/NSApplication.h>
#include <AppKit/NSEvent.h>

#include "InputRecord.h"

namespace ns {

namespace {

std::string utf8(NSString* string) {
    return string != nullptr ? string->UTF8String() : std::string();
}

// What every event made through the factory methods has.
NSEvent::Description describe(NSEventType type, NSPoint location, NSEventModifierFlags flags,
                              double timestamp, NSInteger windowNumber) {
    NSEvent::Description description;
    description.type = type;
    description.locationInWindow = location;
    description.modifierFlags = flags;
    description.timestamp = timestamp;
    description.window = NSApplication::sharedApplication()->windowWithWindowNumber(windowNumber);
    return description;
}

}  // namespace

NSTouch* NSTouch::touchWithPhase(NSTouchPhase phase) {
    return autoreleased(new NSTouch(phase));
}

NSEvent::NSEvent(const Description& description)
    : mDescription(description),
      mCharacters(Ref<NSString>::retain(NSString::stringWithUTF8String(description.characters.c_str()))),
      mCharactersIgnoringModifiers(Ref<NSString>::retain(
              NSString::stringWithUTF8String(description.charactersIgnoringModifiers.c_str()))) {}

NSEvent* NSEvent::eventWithDescription(const Description& description) {
    return autoreleased(new NSEvent(description));
}

NSEvent* NSEvent::keyEventWithType(NSEventType type, NSPoint location, NSEventModifierFlags flags,
                                   double timestamp, NSInteger windowNumber, NSObject*, NSString* characters,
                                   NSString* charactersIgnoringModifiers, bool isARepeat,
                                   unsigned short keyCode) {
    Description description = describe(type, location, flags, timestamp, windowNumber);
    description.characters = utf8(characters);
    description.charactersIgnoringModifiers = utf8(charactersIgnoringModifiers);
    description.isARepeat = isARepeat;
    description.keyCode = keyCode;
    return eventWithDescription(description);
}

NSEvent* NSEvent::mouseEventWithType(NSEventType type, NSPoint location, NSEventModifierFlags flags,
                                     double timestamp, NSInteger windowNumber, NSObject*, NSInteger,
                                     NSInteger clickCount, float pressure) {
    Description description = describe(type, location, flags, timestamp, windowNumber);
    description.clickCount = clickCount;
    description.pressure = pressure;
    return eventWithDescription(description);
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

NSArray* NSEvent::touchesMatchingPhase(NSTouchPhase phase, NSView*) const {
    NSMutableArray* touches = NSMutableArray::array();
    for (NSTouchPhase each : mDescription.touches) {
        if ((each & phase) != 0) {
            touches->addObject(NSTouch::touchWithPhase(each));
        }
    }
    return touches;
}

}  // namespace ns
