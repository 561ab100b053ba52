#include <AppKit/NSCursor.h>

namespace ns {

NSCursor* NSCursor::arrowCursor() {
    static auto* cursor = new NSCursor();
    return cursor;
}

NSCursor* NSCursor::crosshairCursor() {
    static auto* cursor = new NSCursor();
    return cursor;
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

}  // namespace ns
