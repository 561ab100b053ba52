#include <AppKit/NSView.h>
#include <AppKit/NSWindow.h>

namespace ns {

NSView::NSView()
    : mSubviews(Ref<NSMutableArray>::retain(NSMutableArray::array())),
      mTrackingAreas(Ref<NSMutableArray>::retain(NSMutableArray::array())) {}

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

void NSView::setWindow(NSWindow* window) {
    mWindow = window;
    viewDidMoveToWindow();
}

void NSView::setWantsLayer(bool flag) {
    mWantsLayer = flag;
    if (flag && !mLayer) {
        mLayer = Ref<CALayer>::retain(makeBackingLayer());
    }
}

CALayer* NSView::makeBackingLayer() {
    return CALayer::layer();
}

void NSView::addTrackingArea(NSTrackingArea* area) {
    mTrackingAreas->addObject(area);
}

void NSView::removeTrackingArea(NSTrackingArea* area) {
    mTrackingAreas->removeObject(area);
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

NSRect NSView::convertRectToBacking(NSRect rect) const {
    const NSPoint origin = convertPointToBacking(rect.origin);
    const NSPoint extent = convertPointToBacking(NSMakePoint(rect.size.width, rect.size.height));
    return NSMakeRect(origin.x, origin.y, extent.x, extent.y);
}

NSRect NSView::convertRectFromBacking(NSRect rect) const {
    const NSPoint origin = convertPointFromBacking(rect.origin);
    const NSPoint extent = convertPointFromBacking(NSMakePoint(rect.size.width, rect.size.height));
    return NSMakeRect(origin.x, origin.y, extent.x, extent.y);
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
