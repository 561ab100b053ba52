#include <AppKit/NSCursor.h>
#include <CoreGraphics/CoreGraphics.h>

#include <mutex>
#include <utility>

#include <mutex>

namespace ns {

namespace {

struct ShownCursor {
    std::mutex lock;
    Ref<NSCursor> cursor;
};

ShownCursor& shownCursor() {
    static auto* shown = new ShownCursor();
    return *shown;
}

}  // namespace

NSCursor* NSCursor::arrowCursor() {
    static auto* cursor = new NSCursor();
    return cursor;
}

NSCursor* NSCursor::crosshairCursor() {
    static auto* cursor = new NSCursor();
    return cursor;
}

NSCursor* NSCursor::currentCursor() {
    ShownCursor& shown = shownCursor();
    std::lock_guard<std::mutex> hold(shown.lock);
    return shown.cursor ? autoreleased(retained(shown.cursor.get())) : arrowCursor();
}

void NSCursor::hide() {
    CGDisplayHideCursor(CGMainDisplayID());
}

void NSCursor::unhide() {
    CGDisplayShowCursor(CGMainDisplayID());
}

NSCursor* NSCursor::alloc() {
    return new NSCursor();
}

NSCursor* NSCursor::initWithImage(NSImage* image, NSPoint hotSpot) {
    if (image == nullptr) {
        release();
        return nullptr;
    }
    mImage = Ref<NSImage>::retain(image);
    mHotSpot = hotSpot;
    return this;
}

void NSCursor::set() {
    auto cursor = Ref<NSCursor>::retain(this);
    ShownCursor& shown = shownCursor();
    std::lock_guard<std::mutex> hold(shown.lock);
    shown.cursor = std::move(cursor);
}

}  // namespace ns
