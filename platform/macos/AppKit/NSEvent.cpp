#include <AppKit/NSEvent.h>
#include <AppKit/NSWindow.h>
#include <standin/AppKitEvents.h>

#include <mutex>

#include "PointerRecord.h"

namespace ns {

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

NSUInteger NSEvent::pressedMouseButtons() {
    return pointerRecord().pressedMouseButtons();
}

NSPoint NSEvent::mouseLocation() {
    return pointerRecord().mouseLocation();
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

PointerRecord& pointerRecord() {
    static PointerRecord record;
    return record;
}

NSUInteger PointerRecord::pressedMouseButtons() {
    std::lock_guard<std::mutex> hold(mLock);
    return mPressedMouseButtons;
}

void PointerRecord::setPressedMouseButtons(NSUInteger mask) {
    std::lock_guard<std::mutex> hold(mLock);
    mPressedMouseButtons = mask;
}

NSPoint PointerRecord::mouseLocation() {
    std::lock_guard<std::mutex> hold(mLock);
    return mMouseLocation;
}

void PointerRecord::setMouseLocation(NSPoint location) {
    std::lock_guard<std::mutex> hold(mLock);
    mMouseLocation = location;
}

void PointerRecord::recordWindowDrag(NSInteger windowNumber) {
    std::lock_guard<std::mutex> hold(mLock);
    mWindowDrags.push_back(windowNumber);
}

std::vector<NSInteger> PointerRecord::takeWindowDrags() {
    std::lock_guard<std::mutex> hold(mLock);
    return std::exchange(mWindowDrags, {});
}

}  // namespace ns

namespace standin::appkit {

void setPressedMouseButtons(NSUInteger mask) {
    ns::pointerRecord().setPressedMouseButtons(mask);
}

void setMouseLocation(NSPoint location) {
    ns::pointerRecord().setMouseLocation(location);
}

void sendEvent(const ns::NSEvent::Description& description) {
    ns::NSAutoreleasePool pool;
    if (description.window != nullptr) {
        description.window->sendEvent(ns::NSEvent::eventWithDescription(description));
    }
}

std::vector<NSInteger> takeWindowDrags() {
    return ns::pointerRecord().takeWindowDrags();
}

}  // namespace standin::appkit
