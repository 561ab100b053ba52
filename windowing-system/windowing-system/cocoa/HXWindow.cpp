/*
 * Creates and runs the titled and popup windows of Java: it carries out their moves, resizes and
 * cursor changes, and reports AppKit's window notifications back. Java works in global pixels with
 * y down, AppKit in points with y up, so rectangles are flipped against the primary screen's pixel
 * bounds and scaled on the way in and out. A window is made, set up with its Java handle and view,
 * then reported; it ends through dispose, which drops the handle before closing. Being its own
 * delegate, it gets the notifications itself and calls Java while the handle exists. Ownership
 * between windows is kept as a window number and looked up when needed.
 */
#include "HXWindow.h"

#include <JavaNativeFoundation/JavaNativeFoundation.h>

#include <cmath>
#include <vector>

#include "CocoaWindowJava.h"
#include "HXDisplay.h"
#include "HXScreen.h"
#include "JavaNumbers.h"

namespace {

// The full-screen overlay's level.
constexpr ns::NSWindowLevel FULL_SCREEN_OVERLAY_LEVEL = ns::NSStatusWindowLevel;

// The window's background while Java has not drawn yet.
constexpr CGFloat BACKGROUND_WHITE = 0.172;

// The common reference for turning y around: flips in both directions have to use this same
// rectangle, whichever screen the window is on. Without screens it is zero.
NSRect primaryPixelBounds() {
    ns::NSScreen* primary = HXScreen::primaryScreen();
    return primary == nullptr ? NSZeroRect : HXScreen::pixelBounds(primary);
}

// A rectangle of global pixels (stored form, y up) in points, through the
// screen that holds it, else the window's, else the primary screen. Zero
// without screens.
NSRect pointsFromGlobalPixels(NSRect rect, ns::NSScreen* windowScreen) {
    // The screen matters because scales differ: the same pixel rectangle gives other points on a
    // screen of scale 1 than on one of scale 2.
    ns::NSScreen* screen = HXScreen::screenForPixelRect(rect);
    if (screen == nullptr) {
        screen = windowScreen != nullptr ? windowScreen : HXScreen::primaryScreen();
    }
    return screen == nullptr ? NSZeroRect : HXScreen::convertRectFromGlobalPixels(screen, rect);
}

// Compares exactly, without tolerance, so a difference of a fraction of a point counts as a
// change.
bool sameRect(NSRect first, NSRect second) {
    return first.origin.x == second.origin.x && first.origin.y == second.origin.y &&
           first.size.width == second.size.width && first.size.height == second.size.height;
}

// The request in global pixels, in AppKit's points.
NSRect requestInPoints(jint x, jint y, jint width, jint height) {
    // The flip comes first, while the rectangle is still in pixels like the bounds it is flipped
    // against; the conversion to points follows.
    const NSRect request = NSMakeRect(x, y, width, height);
    return HXScreen::convertRectFromGlobalPixels(HXScreen::flippedRect(request, primaryPixelBounds()));
}

}  // namespace

// A nonzero owner number makes this an owned window, which floats above normal ones and cannot
// have owned windows reported for itself.
HXWindow* HXWindow::createTitledWindow(jobject javaWindow, JNIEnv* env, std::uint64_t ownerWindowId, jint x,
                                       jint y, jint width, jint height, ns::NSView* view,
                                       bool hasCustomTitlebar) {
    NSRect rect = requestInPoints(x, y, width, height);
    ns::NSScreen* screen = HXScreen::screenForFrameRect(rect);
    // AppKit reads the content rectangle relative to the screen passed with it. On a screen whose
    // frame starts at x 1440, a global x of 1600 becomes 160; without this step the screen's
    // origin would be added twice.
    if (screen != nullptr) {
        rect.origin.x -= screen->frame().origin.x;
        rect.origin.y -= screen->frame().origin.y;
    }
    HXWindow* window = made(ownerWindowId, false, hasCustomTitlebar, rect, screen);
    window->setUp(env, javaWindow, view);
    window->reportCreation(env, screen, rect);
    return window;
}

// Popups have no owner number, so ownedWindows does not find them.
HXWindow* HXWindow::createPopupWindow(jobject javaWindow, JNIEnv* env, jint x, jint y, jint width,
                                      jint height, ns::NSView* view) {
    const NSRect rect = requestInPoints(x, y, width, height);
    ns::NSScreen* screen = HXScreen::screenForFrameRect(rect);
    HXWindow* window = made(0, true, false, rect, screen);
    window->setUp(env, javaWindow, view);
    // The rectangle was given in global points although a screen was passed too, so the origin is
    // set again here to put the popup in the right place on any screen.
    window->setFrameOrigin(rect.origin);
    // Has to follow setUp, which puts a window without an owner on the normal level.
    window->setLevel(ns::NSPopUpMenuWindowLevel);
    window->reportCreation(env, screen, rect);
    return window;
}

HXWindow::HXWindow(std::uint64_t ownerWindowId, bool isPopup)
    : mOwnerWindowId(ownerWindowId), mIsPopup(isPopup) {}

// The view is taken out of the window first, then the reference held in mView is given up. After a
// failed creation mView is still null and nothing is released.
HXWindow::~HXWindow() {
    setContentView(nullptr);
    if (mView != nullptr) {
        mView->release();
    }
}

// Popup wins over the custom title bar when choosing the style. The result carries the reference
// of the new window, which close later releases.
HXWindow* HXWindow::made(std::uint64_t ownerWindowId, bool isPopup, bool hasCustomTitlebar,
                         NSRect contentRect, ns::NSScreen* screen) {
    const ns::NSWindowStyleMask style = isPopup             ? borderlessStyleMask()
                                        : hasCustomTitlebar ? borderlessTitledStyleMask()
                                                            : titledStyleMask();
    auto* window = new HXWindow(ownerWindowId, isPopup);
    try {
        window->initWithContentRect(contentRect, style, ns::NSBackingStoreBuffered, false, screen);
    } catch (...) {
        // Refused by the window server: nothing is left of it, not even its number.
        window->release();
        // The caller sees the original exception; setUp has not run, so there is no Java reference
        // to give back.
        throw;
    }
    return window;
}

// Java's handle is made global because a local reference ends with the native call that brought
// it. It is stored before the window becomes its own delegate, so a notification sent during the
// rest of the setup already finds it.
void HXWindow::setUp(JNIEnv* env, jobject javaWindow, ns::NSView* view) {
    mJavaWindow = JNFNewGlobalRef(env, javaWindow);
    setAllowsConcurrentViewDrawing(true);
    setDelegate(this);
    setAcceptsMouseMovedEvents(true);
    // Closing gives up the reference from creation, so close must run once; dispose sees to that.
    setReleasedWhenClosed(true);
    setCanHide(true);
    setSharingType(ns::NSWindowSharingReadWrite);
    setBackgroundColor(ns::NSColor::colorWithCalibratedWhite(BACKGROUND_WHITE, 1.0));
    // Popups are not opaque, so that parts Java leaves transparent show what lies behind.
    setOpaque(!mIsPopup);
    setPreservesContentDuringLiveResize(false);
    setMovableByWindowBackground(true);
    setTitlebarAppearsTransparent(true);
    setTitleVisibility(ns::NSWindowTitleHidden);
    setHasShadow(true);
    // The view's reference passes to the window here: it is stored without a retain, yet the
    // destructor releases it. The caller must not release it as well.
    mView = view;
    setContentView(view);
    makeFirstResponder(view);
    if (canBecomeKeyWindow()) {
        makeKeyWindow();
    }
    const bool isOwned = mOwnerWindowId != 0;
    registerForDraggedTypes(draggedTypes());
    // Popups have no owner and get the normal level at this point; createPopupWindow raises them
    // afterwards.
    setLevel(isOwned ? ns::NSFloatingWindowLevel : ns::NSNormalWindowLevel);
    // Auxiliary windows may appear in the same space as a full-screen window, while the others can
    // go full screen themselves.
    setCollectionBehavior(mIsPopup || isOwned ? ns::NSWindowCollectionBehaviorFullScreenAuxiliary
                                              : ns::NSWindowCollectionBehaviorFullScreenPrimary);
}

// Java learns the display and scale first, before any size in pixels. Without a screen both are 0.
void HXWindow::reportCreation(JNIEnv* env, ns::NSScreen* screen, NSRect requested) {
    const jint displayId = screen == nullptr ? 0 : static_cast<jint>(HXScreen::displayId(screen));
    const auto scale = static_cast<jfloat>(screen == nullptr ? 0.0 : screen->backingScaleFactor());
    CocoaWindowJava::handleInitScreenParameters(env, mJavaWindow, displayId, scale);
    if (!sameRect(contentRect(), requested)) {
        // Called directly, without a notification, so that Java gets the bounds the window really
        // has when they differ from the rectangle passed in.
        windowDidResize(nullptr);
    }
}

void HXWindow::dispose() {
    // Java may dispose again before the main thread has closed the window:
    // a second close would release it once too often.
    if (mIsDisposed.exchange(true)) {
        return;
    }
    // May be called from any thread: the work is queued on the main thread and false means not
    // waiting for it. The captured reference keeps the window alive through its own close, which
    // releases it.
    performSelectorOnMainThread(
            [self = ns::Ref<HXWindow>::retain(this)] {
                if (JNIEnv* env = HXDisplay::javaEnv(); env != nullptr) {
                    JNFDeleteGlobalRef(env, self->mJavaWindow);
                }
                // Cleared before the close: closing sends windowWillClose, which must not hand
                // Java a reference already deleted.
                self->mJavaWindow = nullptr;
                self->close();
            },
            false);
}

void HXWindow::activateWindowAndApp() {
    makeKeyAndOrderFront(nullptr);
    NSApp->activateIgnoringOtherApps(true);
}

// The point is the wanted top-left corner of the frame in global pixels with y down. It is
// converted through the target screen, since AppKit places a frame by its bottom-left corner in
// points.
void HXWindow::moveInPixels(NSPoint point) {
    const NSRect pixels = primaryPixelBounds();
    // The screen under the wanted top-left corner places the window.
    ns::NSScreen* target =
            HXScreen::screenForPixelRect(HXScreen::flippedRect(NSMakeRect(point.x, point.y, 1, 1), pixels));
    if (target == nullptr) {
        // A corner outside the screens falls back to the window's present screen, then to the
        // primary one.
        target = screen() != nullptr ? screen() : HXScreen::primaryScreen();
    }
    NSRect moved = frame();
    if (target == nullptr) {
        moved.origin = NSMakePoint(0, 0);
    } else {
        // The corner in the target's points, whatever screen the bottom edge ends on.
        const float flippedTop = HXScreen::flippedYCoordinate(static_cast<float>(point.y), pixels);
        const NSPoint topLeft =
                HXScreen::convertRectFromGlobalPixels(target, NSMakeRect(point.x, flippedTop, 1, 1)).origin;
        // With the top at 800 points and a frame 300 high the origin is at y 500. The size in
        // points stays the same, even when the target has another scale.
        moved.origin = NSMakePoint(topLeft.x, topLeft.y - moved.size.height);
    }
    // Kept on the screen it goes to, not the one it leaves.
    setFrame(constrainFrameRectToScreen(moved, target), false);
}

// The size is that of the content, in pixels: 1600 by 1200 at scale 2 becomes 800 by 600 points.
void HXWindow::resizeInPixels(NSSize size) {
    const NSRect before = frame();
    const CGFloat scale = screenScaleFactor();
    setContentSize(NSMakeSize(size.width / scale, size.height / scale));
    // Pins the top-left corner. A frame with its origin at y 100 and a height of 500 has its top
    // at 600, and keeps it there whatever the new height. The old frame has to be read before the
    // resize.
    setFrameTopLeftPoint(NSMakePoint(before.origin.x, before.origin.y + before.size.height));
}

// The rectangle describes the content, not the frame, so the title bar's share is added after the
// conversion to points.
void HXWindow::updateBoundsInPixels(NSRect rect) {
    const NSRect content =
            pointsFromGlobalPixels(HXScreen::flippedRect(rect, primaryPixelBounds()), screen());
    setFrame(frameRectForContentRect(content), true);
}

// The hints are content sizes in pixels: 400 by 300 at scale 2 becomes 200 by 150 points. They are
// converted once, with the window's scale at the time, so after a change of scale they need to be
// set again.
void HXWindow::setSizeHints(std::uint64_t minWidth, std::uint64_t minHeight, std::uint64_t maxWidth,
                            std::uint64_t maxHeight) {
    const NSSize minSize = convertRectFromBacking(NSMakeRect(0, 0, static_cast<double>(minWidth),
                                                             static_cast<double>(minHeight)))
                                   .size;
    // Sets the limit only when it differs, which spares AppKit needless work on repeated calls;
    // the maximum is treated alike.
    if (minSize.width != contentMinSize().width || minSize.height != contentMinSize().height) {
        setContentMinSize(minSize);
    }
    const NSSize maxSize = convertRectFromBacking(NSMakeRect(0, 0, static_cast<double>(maxWidth),
                                                             static_cast<double>(maxHeight)))
                                   .size;
    if (maxSize.width != contentMaxSize().width || maxSize.height != contentMaxSize().height) {
        setContentMaxSize(maxSize);
    }
}

// Uses the screen the window is on. A window on no screen gives the zero rectangle, so callers
// cannot tell that case from an empty one.
NSRect HXWindow::convertRectToGlobalPixels(NSRect rect) const {
    ns::NSScreen* current = screen();
    return current == nullptr ? NSZeroRect : HXScreen::convertRectToGlobalPixels(current, rect);
}

NSRect HXWindow::convertRectFromGlobalPixels(NSRect rect) const {
    ns::NSScreen* current = screen();
    return current == nullptr ? NSZeroRect : HXScreen::convertRectFromGlobalPixels(current, rect);
}

// Never takes a missing screen's scale: without screens it is 1, so that resizeInPixels can divide
// by it.
CGFloat HXWindow::screenScaleFactor() const {
    ns::NSScreen* current = screen() != nullptr ? screen() : HXScreen::primaryScreen();
    return current == nullptr ? 1 : current->backingScaleFactor();
}

// Goes from window points to view points, flips y within the view's bounds and only then scales to
// pixels; the bounds are in points, so flipping after the scaling would mix units. Needs a content
// view.
NSPoint HXWindow::convertEventLocationBackingStore(NSPoint point) const {
    ns::NSView* view = contentView();
    const NSPoint inView = HXScreen::flippedCoordinate(view->convertPointFromWindow(point), view->bounds());
    return view->convertPointToBacking(inView);
}

NSPoint HXWindow::convertEventScreenLocationBackingStore(NSPoint point) {
    // A rectangle of 1 by 1 stands in for the point, as the conversion takes rectangles; its size
    // is dropped afterwards.
    const NSRect pixels = HXScreen::convertRectToGlobalPixels(NSMakeRect(point.x, point.y, 1, 1));
    return HXScreen::flippedCoordinate(pixels.origin, primaryPixelBounds());
}

// Looked up by number at each call rather than kept as a pointer, so an owner that has gone yields
// null instead of a dangling pointer.
ns::NSWindow* HXWindow::ownerWindow() const {
    return mOwnerWindowId == 0 ? nullptr
                               : NSApp->windowWithWindowNumber(static_cast<NSInteger>(mOwnerWindowId));
}

// Collects windows owned directly or through other owned windows. If A owns B and B owns C,
// calling it on A gives both, and calling it on B gives null, because B has an owner itself. Null
// also stands for none found.
ns::NSArray* HXWindow::ownedWindows() const {
    if (mOwnerWindowId != 0) {
        return nullptr;
    }
    ns::NSArray* windows = NSApp->windows();
    ns::NSMutableArray* owned = ns::NSMutableArray::array();
    for (NSUInteger i = 0; i < windows->count(); ++i) {
        auto* window = dynamic_cast<HXWindow*>(static_cast<ns::NSWindow*>(windows->objectAtIndex(i)));
        if (window == nullptr || window == this || window->mIsPopup || window->mOwnerWindowId == 0) {
            continue;
        }
        // The chain from the window up to this one; owners that form a loop
        // end it after as many steps as there are windows.
        std::vector<HXWindow*> chain;
        // For C the chain becomes C, B and stops at A. A chain that ends in null or in a loop
        // belongs to some other window and is skipped.
        const HXWindow* link = window;
        while (link != nullptr && link != this && chain.size() <= windows->count()) {
            chain.push_back(const_cast<HXWindow*>(link));
            link = dynamic_cast<const HXWindow*>(link->ownerWindow());
        }
        if (link != this) {
            continue;
        }
        for (HXWindow* member : chain) {
            // B is met both on the way up from C and as a window of its own, so duplicates are
            // kept out here.
            if (!owned->containsObject(member)) {
                owned->addObject(member);
            }
        }
    }
    return owned->count() == 0 ? nullptr : owned;
}

void HXWindow::zoom(ns::NSObject* sender) {
    NSWindow::zoom(sender);
    // Reports the position and size after zooming explicitly, without relying on AppKit's
    // notification; Java may therefore hear the same size twice.
    windowDidResize(nullptr);
}

// The rectangle in the form Java uses: the content without the title bar, in global pixels with y
// down.
NSRect HXWindow::contentRectInGlobalPixels() const {
    return HXScreen::flippedRect(convertRectToGlobalPixels(contentRect()), primaryPixelBounds());
}

void HXWindow::reportMoved(JNIEnv* env, jobject java) {
    const NSRect content = contentRectInGlobalPixels();
    CocoaWindowJava::handleWindowMovedEvent(env, java, saturatedTruncation<jint>(content.origin.x),
                                            saturatedTruncation<jint>(content.origin.y));
}

// The answer is always no, so AppKit does not close the window by itself. If Java agrees, it calls
// dispose, whose close does not ask here again.
bool HXWindow::windowShouldClose(ns::NSWindow*) {
    // Only titled windows have a close button; Java decides and disposes.
    if (jobject java = javaWindow(); java != nullptr && !mIsPopup) {
        CocoaWindowJava::handleWindowCloseRequestEvent(HXDisplay::javaEnv(), java);
    }
    return false;
}

// Reaches Java when the window closes while the handle is still there; after dispose the handle is
// already gone.
void HXWindow::windowWillClose(ns::NSNotification*) {
    if (jobject java = javaWindow(); java != nullptr) {
        CocoaWindowJava::handleWindowWillCloseEvent(HXDisplay::javaEnv(), java);
    }
}

void HXWindow::windowDidMove(ns::NSNotification*) {
    if (jobject java = javaWindow(); java != nullptr) {
        reportMoved(HXDisplay::javaEnv(), java);
    }
}

// The position goes out before the size. Dragging the left or top edge also moves the top-left
// corner, so a live resize reports both; otherwise the position is sent only when
// mWantsMovedNotificationDuringResize is set.
void HXWindow::windowDidResize(ns::NSNotification*) {
    // Looked up before each callback: Java may dispose of the window in the first.
    if (jobject java = javaWindow();
        java != nullptr && (mWantsMovedNotificationDuringResize || inLiveResize())) {
        reportMoved(HXDisplay::javaEnv(), java);
    }
    if (jobject java = javaWindow(); java != nullptr) {
        // Computed after the first callback, so it reflects a change of bounds Java may have made
        // there.
        const NSRect content = contentRectInGlobalPixels();
        CocoaWindowJava::handleWindowResizedEvent(HXDisplay::javaEnv(), java,
                                                  saturatedTruncation<jint>(content.size.width),
                                                  saturatedTruncation<jint>(content.size.height));
    }
}

void HXWindow::windowDidChangeBackingProperties(ns::NSNotification* notification) {
    const CGFloat scale = backingScaleFactor();
    // The notification also comes for a change of color space. With the old scale equal to the new
    // one there is nothing to tell Java.
    auto* old = static_cast<ns::NSNumber*>(
            notification->userInfo()->objectForKey(NSSTR("NSBackingPropertyOldScaleFactorKey")));
    jobject java = javaWindow();
    // Written as a negation so that a scale that is not a number is turned away too.
    if (!(scale > 0) || (old != nullptr && old->doubleValue() == scale) || java == nullptr) {
        return;
    }
    const NSRect content = contentRectInGlobalPixels();
    const NSRect primary = primaryPixelBounds();
    // An empty content or primary rectangle means the window or the screens are not usable yet,
    // and bounds computed from them would mislead Java.
    if (content.size.width <= 0 || content.size.height <= 0 || primary.size.width <= 0 ||
        primary.size.height <= 0) {
        return;
    }
    ns::NSScreen* current = screen();
    CocoaWindowJava::handleScalingFactorChangedEvent(
            HXDisplay::javaEnv(), java,
            current == nullptr ? 0 : static_cast<jint>(HXScreen::displayId(current)),
            saturatedTruncation<jint>(content.origin.x), saturatedTruncation<jint>(content.origin.y),
            saturatedTruncation<jint>(content.size.width), saturatedTruncation<jint>(content.size.height),
            static_cast<jfloat>(scale));
}

void HXWindow::windowDidBecomeKey(ns::NSNotification*) {
    if (jobject java = javaWindow(); java != nullptr) {
        CocoaWindowJava::handleWindowActivatedEvent(HXDisplay::javaEnv(), java);
    }
}

void HXWindow::windowDidResignKey(ns::NSNotification*) {
    if (jobject java = javaWindow(); java != nullptr) {
        CocoaWindowJava::handleWindowDeactivatedEvent(HXDisplay::javaEnv(), java);
    }
}

// The owned windows are ordered out before the miniaturizing, so they do not stay behind on the
// screen without their owner. An owned window finds none of its own here.
void HXWindow::windowWillMiniaturize(ns::NSNotification*) {
    ns::NSArray* owned = ownedWindows();
    for (NSUInteger i = 0; owned != nullptr && i < owned->count(); ++i) {
        static_cast<ns::NSWindow*>(owned->objectAtIndex(i))->orderOut(this);
    }
}

void HXWindow::windowDidMiniaturize(ns::NSNotification*) {
    if (jobject java = javaWindow(); java != nullptr && !mIsPopup) {
        CocoaWindowJava::handleWindowDidMiniaturizeEvent(HXDisplay::javaEnv(), java);
    }
}

// Brings back what windowWillMiniaturize ordered out. The owned windows are found afresh, so one
// created in between is shown as well, and they are in place before Java is told.
void HXWindow::windowDidDeminiaturize(ns::NSNotification*) {
    ns::NSArray* owned = ownedWindows();
    for (NSUInteger i = 0; owned != nullptr && i < owned->count(); ++i) {
        static_cast<ns::NSWindow*>(owned->objectAtIndex(i))->orderFront(this);
    }
    if (jobject java = javaWindow(); java != nullptr && !mIsPopup) {
        CocoaWindowJava::handleWindowDidDeminiaturizeEvent(HXDisplay::javaEnv(), java);
    }
}

void HXWindow::windowDidChangeOcclusionState(ns::NSNotification*) {
    // Only the Java class of titled windows hears of occlusion.
    if (jobject java = javaWindow(); java != nullptr && !mIsPopup) {
        CocoaWindowJava::handleWindowOcclusionChangedEvent(
                HXDisplay::javaEnv(), java, (occlusionState() & ns::NSWindowOcclusionStateVisible) != 0);
    }
}

void HXWindow::windowDidExpose(ns::NSNotification* notification) {
    jobject java = javaWindow();
    ns::NSDictionary* info = notification == nullptr ? nullptr : notification->userInfo();
    // Without a notification, its dictionary or a rectangle in it nothing is reported; the cast
    // also turns away a value of another class.
    auto* exposed = info == nullptr ? nullptr
                                    : dynamic_cast<ns::NSValue*>(info->objectForKey(NSSTR("NSExposedRect")));
    if (java == nullptr || exposed == nullptr) {
        return;
    }
    const NSRect pixels = HXScreen::flippedRect(HXScreen::convertRectToGlobalPixels(exposed->rectValue()),
                                                primaryPixelBounds());
    CocoaWindowJava::handleExposedEvent(
            HXDisplay::javaEnv(), java, saturatedTruncation<jint>(pixels.origin.x),
            saturatedTruncation<jint>(pixels.origin.y), saturatedTruncation<jint>(pixels.size.width),
            saturatedTruncation<jint>(pixels.size.height));
}

// The zoomed state is sent once at the end of a live resize, whether or not it changed.
void HXWindow::windowDidEndLiveResize(ns::NSNotification*) {
    if (jobject java = javaWindow(); java != nullptr && !mIsPopup) {
        CocoaWindowJava::handleWindowZoomedChangedEvent(HXDisplay::javaEnv(), java, isZoomed());
    }
}

void HXWindow::windowDidEnterFullScreen(ns::NSNotification*) {
    if (jobject java = javaWindow(); java != nullptr && !mIsPopup) {
        CocoaWindowJava::handleWindowDidEnterFullScreenEvent(HXDisplay::javaEnv(), java);
    }
    // Java first hears of the full screen and then of the size, so it can treat the new bounds as
    // full-screen ones.
    windowDidResize(nullptr);
    if (!mDummyFullScreenOverlayWindow) {
        // An opaque black window of 1 by 1 point, made on entering and dropped on leaving. The
        // reference from alloc is adopted, not retained again, so clearing the member frees it.
        mDummyFullScreenOverlayWindow = ns::Ref<ns::NSWindow>::adopt(
                ns::NSWindow::alloc()->initWithContentRect(NSMakeRect(0, 0, 1, 1), borderlessStyleMask(),
                                                           ns::NSBackingStoreBuffered, false, nullptr));
        mDummyFullScreenOverlayWindow->setOpaque(true);
        mDummyFullScreenOverlayWindow->setBackgroundColor(ns::NSColor::blackColor());
        mDummyFullScreenOverlayWindow->setLevel(FULL_SCREEN_OVERLAY_LEVEL);
    }
    mDummyFullScreenOverlayWindow->orderFront(nullptr);
}

void HXWindow::windowDidExitFullScreen(ns::NSNotification*) {
    if (mDummyFullScreenOverlayWindow) {
        mDummyFullScreenOverlayWindow->orderOut(nullptr);
        // Drops the overlay before Java is called, so no callback finds it still on the screen;
        // the next full screen makes a new one.
        mDummyFullScreenOverlayWindow = nullptr;
    }
    if (jobject java = javaWindow(); java != nullptr && !mIsPopup) {
        CocoaWindowJava::handleWindowDidExitFullScreenEvent(HXDisplay::javaEnv(), java);
    }
    windowDidResize(nullptr);
    // Comes last, after the size has been reported: it fits the frame AppKit restored to the
    // screen the window is on now, which may move or shrink it again.
    setFrame(constrainFrameRectToScreen(frame(), screen()), true);
}

void HXWindow::setIsMouseCursorVisible(bool visible) {
    mIsMouseCursorVisible = visible;
    updateCursor();
}

// Retains the new cursor, and the assignment lets go of the previous one. A null cursor leaves the
// one now showing in place, as updateCursor then sets none.
void HXWindow::setCurrentMouseCursor(ns::NSCursor* cursor) {
    mCurrentMouseCursor = ns::Ref<ns::NSCursor>::retain(cursor);
    updateCursor();
}

void HXWindow::updateCursor() {
    if (mCurrentMouseCursor) {
        mCurrentMouseCursor->set();
    }
    // AppKit counts hide and unhide calls, so two hides would need two unhides. Comparing the
    // wanted state with the actual one first makes repeated calls harmless, as when the mouse
    // enters and leaves the view again and again.
    if (mIsMouseCursorVisible != (CGCursorIsVisible() != 0)) {
        if (mIsMouseCursorVisible) {
            ns::NSCursor::unhide();
        } else {
            ns::NSCursor::hide();
        }
    }
}
