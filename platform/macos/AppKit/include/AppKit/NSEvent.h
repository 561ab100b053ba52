#pragma once

#include <AppKit/NSMenu.h>
#include <Foundation/Foundation.h>

#include <string>
#include <vector>

namespace ns {

class NSView;
class NSWindow;

typedef NSUInteger NSEventType;
enum : NSEventType {
    NSEventTypeLeftMouseDown = 1,
    NSEventTypeLeftMouseUp = 2,
    NSEventTypeRightMouseDown = 3,
    NSEventTypeRightMouseUp = 4,
    NSEventTypeMouseMoved = 5,
    NSEventTypeLeftMouseDragged = 6,
    NSEventTypeRightMouseDragged = 7,
    NSEventTypeMouseEntered = 8,
    NSEventTypeMouseExited = 9,
    NSEventTypeKeyDown = 10,
    NSEventTypeKeyUp = 11,
    NSEventTypeFlagsChanged = 12,
    NSEventTypeCursorUpdate = 17,
    NSEventTypeRotate = 18,
    NSEventTypeBeginGesture = 19,
    NSEventTypeEndGesture = 20,
    NSEventTypeScrollWheel = 22,
    NSEventTypeOtherMouseDown = 25,
    NSEventTypeOtherMouseUp = 26,
    NSEventTypeOtherMouseDragged = 27,
    NSEventTypeMagnify = 30,
    NSEventTypeSwipe = 31,
    NSEventTypeSmartMagnify = 32,
    NSEventTypePressure = 34,
};

// The modifier flags beyond those of menus (NSMenu.h).
enum : NSEventModifierFlags {
    NSEventModifierFlagCapsLock = 1 << 16,
    NSEventModifierFlagNumericPad = 1 << 21,
    NSEventModifierFlagHelp = 1 << 22,
    NSEventModifierFlagFunction = 1 << 23,
};

// Where a scroll or a gesture is in its course.
typedef NSUInteger NSEventPhase;
enum : NSEventPhase {
    NSEventPhaseNone = 0,
    NSEventPhaseBegan = 1 << 0,
    NSEventPhaseStationary = 1 << 1,
    NSEventPhaseChanged = 1 << 2,
    NSEventPhaseEnded = 1 << 3,
    NSEventPhaseCancelled = 1 << 4,
    NSEventPhaseMayBegin = 1 << 5,
};

typedef NSUInteger NSTouchPhase;
enum : NSTouchPhase {
    NSTouchPhaseBegan = 1 << 0,
    NSTouchPhaseMoved = 1 << 1,
    NSTouchPhaseStationary = 1 << 2,
    NSTouchPhaseEnded = 1 << 3,
    NSTouchPhaseCancelled = 1 << 4,
    NSTouchPhaseTouching = NSTouchPhaseBegan | NSTouchPhaseMoved | NSTouchPhaseStationary,
    NSTouchPhaseAny = ~NSTouchPhase{0},
};

// One finger on a trackpad.
class NS_STANDIN_EXPORT NSTouch : public NSObject {
public:
    static NSTouch* touchWithPhase(NSTouchPhase phase);
    NSTouch(const NSTouch&) = delete;

    NSTouchPhase phase() const { return mPhase; }

private:
    explicit NSTouch(NSTouchPhase phase) : mPhase(phase) {}

    const NSTouchPhase mPhase;
};

// An input event. Tests make them from a description (standin/AppKitControl.h
// delivers them and sets the class state that goes with them).
class NS_STANDIN_EXPORT NSEvent : public NSObject {
public:
    struct Description {
        NSEventType type = NSEventTypeMouseMoved;
        // Seconds since the system started.
        double timestamp = 0;
        NSEventModifierFlags modifierFlags = 0;
        // In the window's coordinates (points, y up).
        NSPoint locationInWindow{};
        // Not retained; the window the event is for.
        NSWindow* window = nullptr;
        NSInteger clickCount = 0;
        NSInteger buttonNumber = 0;
        CGFloat deltaX = 0;
        CGFloat deltaY = 0;
        CGFloat deltaZ = 0;
        CGFloat scrollingDeltaX = 0;
        CGFloat scrollingDeltaY = 0;
        bool hasPreciseScrollingDeltas = false;
        NSEventPhase phase = NSEventPhaseNone;
        NSEventPhase momentumPhase = NSEventPhaseNone;
        CGFloat magnification = 0;
        // Degrees, counterclockwise.
        float rotation = 0;
        float pressure = 0;
        NSInteger stage = 0;
        // The phases of the fingers on the trackpad.
        std::vector<NSTouchPhase> touches;
        // Key events and flag changes.
        unsigned short keyCode = 0;
        bool isARepeat = false;
        std::string characters;
        std::string charactersIgnoringModifiers;
    };

    // Borrowed.
    static NSEvent* eventWithDescription(const Description& description);

    // The buttons held now, bit n for button n (left 0, right 1, other 2).
    static NSUInteger pressedMouseButtons();
    // The pointer now, in the screens' coordinates (points, y up).
    static NSPoint mouseLocation();

    NSEventType type() const { return mDescription.type; }
    double timestamp() const { return mDescription.timestamp; }
    NSEventModifierFlags modifierFlags() const { return mDescription.modifierFlags; }
    NSPoint locationInWindow() const { return mDescription.locationInWindow; }
    NSWindow* window() const { return mDescription.window; }
    NSInteger clickCount() const { return mDescription.clickCount; }
    NSInteger buttonNumber() const { return mDescription.buttonNumber; }
    CGFloat deltaX() const { return mDescription.deltaX; }
    CGFloat deltaY() const { return mDescription.deltaY; }
    CGFloat deltaZ() const { return mDescription.deltaZ; }
    CGFloat scrollingDeltaX() const { return mDescription.scrollingDeltaX; }
    CGFloat scrollingDeltaY() const { return mDescription.scrollingDeltaY; }
    bool hasPreciseScrollingDeltas() const { return mDescription.hasPreciseScrollingDeltas; }
    NSEventPhase phase() const { return mDescription.phase; }
    NSEventPhase momentumPhase() const { return mDescription.momentumPhase; }
    CGFloat magnification() const { return mDescription.magnification; }
    float rotation() const { return mDescription.rotation; }
    float pressure() const { return mDescription.pressure; }
    NSInteger stage() const { return mDescription.stage; }
    // The touches of the phases in the mask, borrowed; the stand-in's touches
    // all lie in the view the event goes to.
    NSArray* touchesMatchingPhase(NSTouchPhase phase, NSView* view) const;
    unsigned short keyCode() const { return mDescription.keyCode; }
    bool isARepeat() const { return mDescription.isARepeat; }
    // Borrowed.
    NSString* characters() const { return mCharacters.get(); }
    NSString* charactersIgnoringModifiers() const { return mCharactersIgnoringModifiers.get(); }

private:
    explicit NSEvent(const Description& description);

    const Description mDescription;
    const Ref<NSString> mCharacters;
    const Ref<NSString> mCharactersIgnoringModifiers;
};

}  // namespace ns
