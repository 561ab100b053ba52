#include <AppKit/NSScreen.h>
#include <AppKit/NSWindow.h>

#include <limits>

#include "ApplicationRecord.h"

namespace ns {

NSWindow::NSWindow()
    : mWindowNumber(applicationRecord().nextWindowNumber()),
      mContentMaxSize(NSMakeSize(std::numeric_limits<float>::max(), std::numeric_limits<float>::max())) {
    applicationRecord().addWindow(this);
}

NSWindow::~NSWindow() {
    setContentView(nullptr);
    applicationRecord().removeWindow(this);
}

NSWindow* NSWindow::alloc() {
    return new NSWindow();
}

NSWindow* NSWindow::init() {
    return initWithContentRect(NSZeroRect, NSWindowStyleMaskBorderless, NSBackingStoreBuffered, false);
}

NSWindow* NSWindow::initWithContentRect(NSRect contentRect, NSWindowStyleMask style,
                                        NSBackingStoreType backing, bool defer) {
    return initWithContentRect(contentRect, style, backing, defer, nullptr);
}

NSWindow* NSWindow::initWithContentRect(NSRect contentRect, NSWindowStyleMask style, NSBackingStoreType, bool,
                                        NSScreen* screen) {
    mStyleMask = style;
    mFrame = contentRect;
    if (screen != nullptr) {
        mFrame.origin.x += screen->frame().origin.x;
        mFrame.origin.y += screen->frame().origin.y;
    }
    setContentView(Ref<NSView>::adopt(NSView::alloc()->initWithFrame(NSMakeRect(0, 0, contentRect.size.width,
                                                                                contentRect.size.height)))
                           .get());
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
    notifyDelegate(&NSWindowDelegate::windowWillClose, "NSWindowWillCloseNotification");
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

void NSWindow::setContentView(NSView* view) {
    if (mContentView) {
        mContentView->setWindow(nullptr);
    }
    mContentView = Ref<NSView>::retain(view);
    if (view != nullptr) {
        view->setWindow(this);
        view->setFrameSize(contentRectForFrameRect(mFrame).size);
    }
}

bool NSWindow::makeFirstResponder(NSView* view) {
    mFirstResponder = view;
    return true;
}

NSScreen* NSWindow::screen() const {
    NSArray* screens = NSScreen::screens();
    NSScreen* best = nullptr;
    CGFloat bestArea = 0;
    for (NSUInteger i = 0; i < screens->count(); ++i) {
        auto* each = static_cast<NSScreen*>(screens->objectAtIndex(i));
        const CGRect common = CGRectIntersection(each->frame(), mFrame);
        const CGFloat area = CGRectIsNull(common) ? 0 : common.size.width * common.size.height;
        if (area > bestArea) {
            bestArea = area;
            best = each;
        }
    }
    return best;
}

CGFloat NSWindow::backingScaleFactor() const {
    NSScreen* current = screen();
    return current == nullptr ? 1 : current->backingScaleFactor();
}

NSRect NSWindow::convertRectToBacking(NSRect rect) const {
    const CGFloat scale = backingScaleFactor();
    return NSMakeRect(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale,
                      rect.size.height * scale);
}

NSRect NSWindow::convertRectFromBacking(NSRect rect) const {
    const CGFloat scale = backingScaleFactor();
    return NSMakeRect(rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale,
                      rect.size.height / scale);
}

NSRect NSWindow::convertRectToScreen(NSRect rect) const {
    return NSMakeRect(rect.origin.x + mFrame.origin.x, rect.origin.y + mFrame.origin.y, rect.size.width,
                      rect.size.height);
}

void NSWindow::setFrame(NSRect frame, bool) {
    const NSRect before = mFrame;
    const CGFloat scaleBefore = backingScaleFactor();
    mFrame = frame;
    if (mContentView) {
        mContentView->setFrameSize(frame.size);
    }
    if (before.origin.x != frame.origin.x || before.origin.y != frame.origin.y) {
        notifyDelegate(&NSWindowDelegate::windowDidMove, "NSWindowDidMoveNotification");
    }
    if (before.size.width != frame.size.width || before.size.height != frame.size.height) {
        notifyDelegate(&NSWindowDelegate::windowDidResize, "NSWindowDidResizeNotification");
    }
    if (backingScaleFactor() != scaleBefore) {
        NSAutoreleasePool pool;
        notifyDelegate(
                &NSWindowDelegate::windowDidChangeBackingProperties,
                "NSWindowDidChangeBackingPropertiesNotification",
                NSDictionary::dictionaryWithObjectsForKeys({{NSSTR("NSBackingPropertyOldScaleFactorKey"),
                                                             NSNumber::numberWithDouble(scaleBefore)}}));
    }
}

void NSWindow::setFrameOrigin(NSPoint origin) {
    setFrame(NSMakeRect(origin.x, origin.y, mFrame.size.width, mFrame.size.height), false);
}

void NSWindow::setFrameTopLeftPoint(NSPoint point) {
    setFrameOrigin(NSMakePoint(point.x, point.y - mFrame.size.height));
}

void NSWindow::setContentSize(NSSize size) {
    setFrame(NSMakeRect(mFrame.origin.x, mFrame.origin.y, size.width, size.height), false);
}

NSRect NSWindow::constrainFrameRectToScreen(NSRect frame, NSScreen* screen) const {
    if (screen == nullptr) {
        return frame;
    }
    const NSRect visible = screen->visibleFrame();
    const CGFloat visibleTop = visible.origin.y + visible.size.height;
    if (frame.origin.y + frame.size.height > visibleTop) {
        frame.origin.y = visibleTop - frame.size.height;
    }
    return frame;
}

bool NSWindow::canBecomeKeyWindow() const {
    return mStyleMask != NSWindowStyleMaskBorderless;
}

bool NSWindow::isKeyWindow() const {
    return applicationRecord().keyWindow() == this;
}

void NSWindow::makeKeyWindow() {
    if (!canBecomeKeyWindow() || isKeyWindow()) {
        return;
    }
    NSWindow* before = applicationRecord().exchangeKeyWindow(this);
    if (before != nullptr) {
        before->notifyDelegate(&NSWindowDelegate::windowDidResignKey, "NSWindowDidResignKeyNotification");
    }
    notifyDelegate(&NSWindowDelegate::windowDidBecomeKey, "NSWindowDidBecomeKeyNotification");
}

void NSWindow::makeKeyAndOrderFront(NSObject* sender) {
    makeKeyWindow();
    orderFront(sender);
}

void NSWindow::miniaturize(NSObject*) {
    if (mIsMiniaturized) {
        return;
    }
    notifyDelegate(&NSWindowDelegate::windowWillMiniaturize, "NSWindowWillMiniaturizeNotification");
    mIsMiniaturized = true;
    mIsVisible.store(false);
    notifyDelegate(&NSWindowDelegate::windowDidMiniaturize, "NSWindowDidMiniaturizeNotification");
}

void NSWindow::deminiaturize(NSObject*) {
    if (!mIsMiniaturized) {
        return;
    }
    mIsMiniaturized = false;
    orderFront(nullptr);
    notifyDelegate(&NSWindowDelegate::windowDidDeminiaturize, "NSWindowDidDeminiaturizeNotification");
}

void NSWindow::zoom(NSObject*) {
    if (mIsZoomed) {
        mIsZoomed = false;
        setFrame(mFrameBeforeZoom, true);
        return;
    }
    NSScreen* current = screen();
    if (current == nullptr) {
        return;
    }
    const NSRect standard = mDelegate == nullptr
                                    ? current->visibleFrame()
                                    : mDelegate->windowWillUseStandardFrame(this, current->visibleFrame());
    mFrameBeforeZoom = mFrame;
    mIsZoomed = true;
    setFrame(standard, true);
}

NSString* NSWindow::title() const {
    return mTitle ? mTitle.get() : NSString::string();
}

void NSWindow::setTitle(NSString* title) {
    // Strings are immutable here: keeping one is copying it.
    mTitle = Ref<NSString>::retain(title);
}

void NSWindow::toggleFullScreen(NSObject*) {
    if ((mStyleMask & NSWindowStyleMaskFullScreen) != 0) {
        mStyleMask &= ~NSWindowStyleMaskFullScreen;
        setFrame(mFrameBeforeFullScreen, true);
        notifyDelegate(&NSWindowDelegate::windowDidExitFullScreen, "NSWindowDidExitFullScreenNotification");
        return;
    }
    NSScreen* current = screen();
    if (current == nullptr) {
        return;
    }
    mFrameBeforeFullScreen = mFrame;
    mStyleMask |= NSWindowStyleMaskFullScreen;
    setFrame(current->frame(), true);
    notifyDelegate(&NSWindowDelegate::windowDidEnterFullScreen, "NSWindowDidEnterFullScreenNotification");
}

void NSWindow::performClose(NSObject*) {
    if (mDelegate != nullptr && !mDelegate->windowShouldClose(this)) {
        return;
    }
    close();
}

void NSWindow::notifyDelegate(void (NSWindowDelegate::*selector)(NSNotification*), const char* name,
                              NSDictionary* userInfo) {
    if (mDelegate == nullptr) {
        return;
    }
    NSAutoreleasePool pool;
    (mDelegate->*selector)(
            NSNotification::notificationWithName(NSString::stringWithUTF8String(name), this, userInfo));
}

NSPanel* NSPanel::alloc() {
    return new NSPanel();
}

void NSWindow::registerForDraggedTypes(NSArray* types) {
    mRegisteredDraggedTypes =
            Ref<NSArray>::retain(types == nullptr ? nullptr : NSArray::arrayWithArray(types));
}

}  // namespace ns
