#include <AppKit/NSScreen.h>
#include <AppKit/NSWindow.h>

#include "ApplicationRecord.h"

namespace ns {

NSWindow::NSWindow() : mWindowNumber(applicationRecord().nextWindowNumber()) {
    applicationRecord().addWindow(this);
}

NSWindow::~NSWindow() {
    applicationRecord().removeWindow(this);
}

NSWindow* NSWindow::alloc() {
    return new NSWindow();
}

NSWindow* NSWindow::init() {
    return initWithContentRect(NSZeroRect, NSWindowStyleMaskBorderless, NSBackingStoreBuffered, false);
}

NSWindow* NSWindow::initWithContentRect(NSRect contentRect, NSWindowStyleMask style, NSBackingStoreType,
                                        bool) {
    mStyleMask = style;
    mFrame = contentRect;
    mContentView = Ref<NSView>::adopt(NSView::alloc()->initWithFrame(
            NSMakeRect(0, 0, contentRect.size.width, contentRect.size.height)));
    return this;
}

void NSWindow::orderFront(NSObject*) {
    applicationRecord().bringToFront(this);
    mIsVisible.store(true);
}

void NSWindow::orderOut(NSObject*) {
    mIsVisible.store(false);
}

void NSWindow::close() {
    orderOut(nullptr);
    if (mIsReleasedWhenClosed) {
        release();
    }
}

void NSWindow::center() {
    NSArray* screens = NSScreen::screens();
    if (screens->count() == 0) {
        return;
    }
    const NSRect visible = static_cast<NSScreen*>(screens->objectAtIndex(0))->visibleFrame();
    mFrame.origin = NSMakePoint(visible.origin.x + (visible.size.width - mFrame.size.width) / 2,
                                visible.origin.y + (visible.size.height - mFrame.size.height) / 2);
}

void NSWindow::setBackgroundColor(NSColor* color) {
    mBackgroundColor = Ref<NSColor>::retain(color);
}

NSPanel* NSPanel::alloc() {
    return new NSPanel();
}

}  // namespace ns
