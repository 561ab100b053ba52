#include <AppKit/NSView.h>
#include <AppKit/NSWindow.h>

namespace ns {

NSView::NSView() : mSubviews(Ref<NSMutableArray>::retain(NSMutableArray::array())) {}

NSView* NSView::alloc() {
    return new NSView();
}

NSView* NSView::initWithFrame(NSRect frame) {
    mFrame = frame;
    mBounds = NSMakeRect(0, 0, frame.size.width, frame.size.height);
    return this;
}

void NSView::setFrameSize(NSSize size) {
    mFrame.size = size;
    mBounds.size = size;
}

NSPoint NSView::convertPointFromWindow(NSPoint point) const {
    return NSMakePoint(point.x - mFrame.origin.x + mBounds.origin.x,
                       point.y - mFrame.origin.y + mBounds.origin.y);
}

NSPoint NSView::convertPointToWindow(NSPoint point) const {
    return NSMakePoint(point.x - mBounds.origin.x + mFrame.origin.x,
                       point.y - mBounds.origin.y + mFrame.origin.y);
}

NSPoint NSView::convertPointToBacking(NSPoint point) const {
    const CGFloat scale = mWindow == nullptr ? 1 : mWindow->backingScaleFactor();
    return NSMakePoint(point.x * scale, point.y * scale);
}

NSPoint NSView::convertPointFromBacking(NSPoint point) const {
    const CGFloat scale = mWindow == nullptr ? 1 : mWindow->backingScaleFactor();
    return NSMakePoint(point.x / scale, point.y / scale);
}

void NSView::addSubview(NSView* view) {
    mSubviews->addObject(view);
}

NSImageView* NSImageView::alloc() {
    return new NSImageView();
}

void NSImageView::setImage(NSImage* image) {
    mImage = Ref<NSImage>::retain(image);
}

}  // namespace ns
