#include <AppKit/NSView.h>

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
