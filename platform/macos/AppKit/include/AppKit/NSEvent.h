#pragma once

#include <AppKit/NSMenu.h>
#include <Foundation/Foundation.h>

namespace ns {

typedef NSUInteger NSEventType;
enum : NSEventType {
    NSEventTypeLeftMouseDown = 1,
    NSEventTypeLeftMouseUp = 2,
    NSEventTypeMouseMoved = 5,
    NSEventTypeLeftMouseDragged = 6,
    NSEventTypeKeyDown = 10,
    NSEventTypeKeyUp = 11,
    NSEventTypeFlagsChanged = 12,
};

// Which types of event a queue look-up takes: bit n for type n.
typedef unsigned long long NSEventMask;
enum : NSEventMask {
    NSEventMaskKeyDown = 1ull << NSEventTypeKeyDown,
    NSEventMaskKeyUp = 1ull << NSEventTypeKeyUp,
    NSEventMaskFlagsChanged = 1ull << NSEventTypeFlagsChanged,
    NSEventMaskAny = ~0ull,
};

inline constexpr NSEventModifierFlags NSEventModifierFlagCapsLock = 1 << 16;

// An input event: a key press or release, a modifier change or a pointer
// event, with the time it happened (seconds of the stand-ins' clock).
class NS_STANDIN_EXPORT NSEvent : public NSObject {
public:
    // A key press or release, or a modifier change (FlagsChanged).
    static NSEvent* keyEventWithType(NSEventType type, NSPoint location, NSEventModifierFlags flags,
                                     double timestamp, NSInteger windowNumber, NSObject* context,
                                     NSString* characters, NSString* charactersIgnoringModifiers,
                                     bool isARepeat, unsigned short keyCode);
    // A pointer event.
    static NSEvent* mouseEventWithType(NSEventType type, NSPoint location, NSEventModifierFlags flags,
                                       double timestamp, NSInteger windowNumber, NSObject* context,
                                       NSInteger eventNumber, NSInteger clickCount, float pressure);

    NSEventType type() const { return mType; }
    double timestamp() const { return mTimestamp; }
    NSEventModifierFlags modifierFlags() const { return mModifierFlags; }
    NSPoint locationInWindow() const { return mLocation; }
    NSInteger windowNumber() const { return mWindowNumber; }
    // Key events only: nil and 0 for the others.
    NSString* characters() const { return mCharacters.get(); }
    NSString* charactersIgnoringModifiers() const { return mCharactersIgnoringModifiers.get(); }
    bool isARepeat() const { return mIsARepeat; }
    unsigned short keyCode() const { return mKeyCode; }

    // The state of the input devices now (standin/AppKitControl.h sets it):
    // the pressed mouse buttons (bit 0 left, 1 right, 2 middle), the modifier
    // keys held (the class property modifierFlags) and the pointer's position
    // in AppKit's screen coordinates.
    static NSUInteger pressedMouseButtons();
    static NSEventModifierFlags currentModifierFlags();
    static NSPoint mouseLocation();

private:
    NSEvent() = default;

    NSEventType mType = 0;
    NSPoint mLocation{};
    NSEventModifierFlags mModifierFlags = 0;
    double mTimestamp = 0;
    NSInteger mWindowNumber = 0;
    Ref<NSString> mCharacters;
    Ref<NSString> mCharactersIgnoringModifiers;
    bool mIsARepeat = false;
    unsigned short mKeyCode = 0;
};

}  // namespace ns
