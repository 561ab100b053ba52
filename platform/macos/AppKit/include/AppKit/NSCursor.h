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

    // The cursor shown now: the last one set, the arrow at start.
    static NSCursor* currentCursor();
    // Shows this cursor.
    void set();

    static NSCursor* alloc();
    // Frees itself and answers nil without an image.
    NSCursor* initWithImage(NSImage* image, NSPoint hotSpot);

    // nil for the system's cursors.
    NSImage* image() const { return mImage.get(); }
    NSPoint hotSpot() const { return mHotSpot; }

private:
    NSCursor() = default;

    Ref<NSImage> mImage;
    NSPoint mHotSpot{};
};

}  // namespace ns
