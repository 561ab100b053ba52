#include <AppKit/NSScreen.h>
#include <AppKit/NSWindow.h>

#include <limits>

#include "ApplicationRecord.h"
#include "InputRecord.h"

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
    if (applicationRecord().takeWindowInitFailure()) {
        throw Exception(NSInternalInconsistencyException, "the window server refused to make the window");
    }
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
    if (before.origin.x != frame.origin.x || before.origin.y != frame.origin.y) {
        notifyDelegate(&NSWindowDelegate::windowDidMove, "NSWindowDidMoveNotification");
    }
    if (before.size.width != frame.size.width || before.size.height != frame.size.height) {
        if (mContentView) {
            mContentView->setFrameSize(contentRectForFrameRect(frame).size);
        }
        notifyDelegate(&NSWindowDelegate::windowDidResize, "NSWindowDidResizeNotification");
    }
    if (backingScaleFactor() != scaleBefore) {
        NSAutoreleasePool pool;
        if (mContentView) {
            mContentView->viewDidChangeBackingProperties();
        }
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

void NSWindow::sendEvent(NSEvent* event) {
    NSView* view = mContentView.get();
    if (view == nullptr) {
        return;
    }
    switch (event->type()) {
        case NSEventTypeLeftMouseDown:
        case NSEventTypeRightMouseDown:
        case NSEventTypeOtherMouseDown:
            sendMouseDown(event);
            return;
        case NSEventTypeLeftMouseUp:
            view->mouseUp(event);
            return;
        case NSEventTypeRightMouseUp:
            view->rightMouseUp(event);
            return;
        case NSEventTypeOtherMouseUp:
            view->otherMouseUp(event);
            return;
        case NSEventTypeLeftMouseDragged:
            view->mouseDragged(event);
            return;
        case NSEventTypeRightMouseDragged:
            view->rightMouseDragged(event);
            return;
        case NSEventTypeOtherMouseDragged:
            view->otherMouseDragged(event);
            return;
        case NSEventTypeMouseMoved:
            if (mAcceptsMouseMovedEvents) {
                view->mouseMoved(event);
            } else {
                sendToTrackingAreaOwners(event, NSTrackingMouseMoved, &NSResponder::mouseMoved);
            }
            return;
        case NSEventTypeMouseEntered:
            sendToTrackingAreaOwners(event, NSTrackingMouseEnteredAndExited, &NSResponder::mouseEntered);
            return;
        case NSEventTypeMouseExited:
            sendToTrackingAreaOwners(event, NSTrackingMouseEnteredAndExited, &NSResponder::mouseExited);
            return;
        case NSEventTypeCursorUpdate:
            sendToTrackingAreaOwners(event, NSTrackingCursorUpdate, &NSResponder::cursorUpdate);
            return;
        case NSEventTypeScrollWheel:
            view->scrollWheel(event);
            return;
        case NSEventTypeBeginGesture:
            view->beginGestureWithEvent(event);
            return;
        case NSEventTypeEndGesture:
            view->endGestureWithEvent(event);
            return;
        case NSEventTypeMagnify:
            view->magnifyWithEvent(event);
            return;
        case NSEventTypeSmartMagnify:
            view->smartMagnifyWithEvent(event);
            return;
        case NSEventTypeRotate:
            view->rotateWithEvent(event);
            return;
        case NSEventTypeSwipe:
            view->swipeWithEvent(event);
            return;
        case NSEventTypePressure:
            view->pressureChangeWithEvent(event);
            return;
        case NSEventTypeKeyDown:
            if (mFirstResponder != nullptr) {
                mFirstResponder->keyDown(event);
            }
            return;
        case NSEventTypeKeyUp:
            if (mFirstResponder != nullptr) {
                mFirstResponder->keyUp(event);
            }
            return;
        case NSEventTypeFlagsChanged:
            if (mFirstResponder != nullptr) {
                mFirstResponder->flagsChanged(event);
            }
            return;
        default:
            return;
    }
}

void NSWindow::sendMouseDown(NSEvent* event) {
    NSView* view = mContentView.get();
    if (!isKeyWindow() && canBecomeKeyWindow()) {
        makeKeyWindow();
        if (!view->acceptsFirstMouse(event)) {
            return;
        }
    }
    if (event->type() == NSEventTypeLeftMouseDown && mIsMovableByWindowBackground &&
        view->mouseDownCanMoveWindow()) {
        performWindowDragWithEvent(event);
        return;
    }
    switch (event->type()) {
        case NSEventTypeLeftMouseDown:
            view->mouseDown(event);
            return;
        case NSEventTypeRightMouseDown:
            view->rightMouseDown(event);
            return;
        default:
            view->otherMouseDown(event);
            return;
    }
}

void NSWindow::sendToTrackingAreaOwners(NSEvent* event, NSTrackingAreaOptions options,
                                        void (NSResponder::*selector)(NSEvent*)) {
    NSArray* areas = mContentView->trackingAreas();
    for (NSUInteger i = 0; i < areas->count(); ++i) {
        auto* area = static_cast<NSTrackingArea*>(areas->objectAtIndex(i));
        if ((area->options() & options) == 0) {
            continue;
        }
        if (auto* owner = dynamic_cast<NSResponder*>(area->owner()); owner != nullptr) {
            (owner->*selector)(event);
        }
    }
}

void NSWindow::performWindowDragWithEvent(NSEvent*) {
    inputRecord().recordWindowDrag(mWindowNumber);
}

NSPoint NSWindow::mouseLocationOutsideOfEventStream() const {
    const NSPoint location = NSEvent::mouseLocation();
    return NSMakePoint(location.x - mFrame.origin.x, location.y - mFrame.origin.y);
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
