#pragma once

#include <AppKit/NSImage.h>
#include <Foundation/Foundation.h>

namespace ns {

// A mouse cursor: an image with its hot spot, in the image's points.
class NS_STANDIN_EXPORT NSCursor : public NSObject {
public:
    // The system's cursors; they live as long as the process.
    static NSCursor* arrowCursor();
    static NSCursor* crosshairCursor();

    // The cursor last made current with set; the arrow at start.
    static NSCursor* currentCursor();
    // Hiding and showing are counted, as CoreGraphics counts them
    // (CGCursorIsVisible).
    static void hide();
    static void unhide();

    static NSCursor* alloc();
    // Frees itself and answers nil without an image.
    NSCursor* initWithImage(NSImage* image, NSPoint hotSpot);

    // nil for the system's cursors.
    NSImage* image() const { return mImage.get(); }
    NSPoint hotSpot() const { return mHotSpot; }
    // Makes this the cursor shown; it is retained from then on.
    void set();

private:
    NSCursor() = default;

    Ref<NSImage> mImage;
    NSPoint mHotSpot{};
};

}  // namespace ns
