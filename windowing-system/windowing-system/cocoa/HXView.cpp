/*
 * Turns AppKit's mouse, scroll, gesture and modifier events into calls on the window's Java
 * handle, and sizes the Metal layer that Java draws into. An event handler first offers some
 * events to the input method, then looks up the Java handle, and packs position, modifiers and
 * buttons with pointerEvent; without a handle nothing is sent. The button of the last move, press
 * or release is kept, since a later modifier change is reported as a move with it. Caption areas
 * are stored in pixels and turned into points at each left press, which decides between a window
 * drag and a Java press.
 */
#include "HXView.h"

#include "CocoaPointerJava.h"
#include "HXDisplay.h"
#include "HXKeySender.h"
#include "HXKeyboardInput.h"
#include "HXScreen.h"
#include "HXWindow.h"
#include "JavaNumbers.h"

namespace {

// Entered and exited, moves and cursor updates over the visible part of the
// view while its window is key, also during a drag.
constexpr ns::NSTrackingAreaOptions TRACKING_OPTIONS =
        ns::NSTrackingMouseEnteredAndExited | ns::NSTrackingMouseMoved | ns::NSTrackingCursorUpdate |
        ns::NSTrackingActiveInKeyWindow | ns::NSTrackingInVisibleRect | ns::NSTrackingEnabledDuringMouseDrag;

// flagsChanged compares the event's key code with this to tell Caps Lock from the other modifier
// keys, which send Java no key events from there.
constexpr unsigned short CAPS_LOCK_KEY_CODE = 57;

// Half-open, as AppKit's unflipped NSPointInRect.
bool pointInRect(NSPoint point, NSRect rect) {
    // A rectangle with x 10 and width 20 holds x from 10 up to, but not including, 30, so two
    // areas side by side share no point. An empty rectangle holds nothing.
    return point.x >= rect.origin.x && point.x < rect.origin.x + rect.size.width &&
           point.y >= rect.origin.y && point.y < rect.origin.y + rect.size.height;
}

}  // namespace

// The constructor is private, so a view starts here and then needs initWithFrame before use, in
// the Objective-C manner. The caller owns the reference.
HXView* HXView::alloc() {
    return new HXView();
}

// The base class is initialized first, because configureMetal already calls NSView setters on the
// view.
HXView* HXView::initWithFrame(NSRect frame, ns::MTLDevice* device, std::uint64_t pixelFormat) {
    NSView::initWithFrame(frame);
    mLastMouseButton = NO_BUTTON;
    configureMetal(device, pixelFormat);
    return this;
}

// Gives back the dictionary retained by addOrUpdateCaptionArea. The Metal device is left alone
// because the view never retained it, so the device must outlive the view.
HXView::~HXView() {
    if (mCaptionAreas != nullptr) {
        mCaptionAreas->release();
    }
}

// The device and the format are stored before the view asks for a layer: setWantsLayer leads
// AppKit to call makeBackingLayer, which reads both. Setting them later does not by itself change
// a layer already made.
void HXView::configureMetal(ns::MTLDevice* device, std::uint64_t pixelFormat) {
    mMetalDevice = device;
    mPixelFormat = pixelFormat;
    setWantsLayer(true);
    setLayerContentsRedrawPolicy(ns::NSViewLayerContentsRedrawDuringViewResize);
    // During a resize the existing contents stay at the top-left corner at their own size instead
    // of being stretched, until Java has drawn the new size.
    setLayerContentsPlacement(ns::NSViewLayerContentsPlacementTopLeft);
}

// Called by AppKit once the view wants a layer. The view is the layer's delegate, so a display
// request ends in the empty displayLayer and leaves the drawing to Java.
ns::CALayer* HXView::makeBackingLayer() {
    ns::CAMetalLayer* layer = ns::CAMetalLayer::layer();
    layer->setDevice(mMetalDevice);
    layer->setDelegate(this);
    // The drawables serve only as render targets; code that wants to sample or read back their
    // textures would have to turn this off.
    layer->setFramebufferOnly(true);
    layer->setPixelFormat(static_cast<MTLPixelFormat>(mPixelFormat));
    layer->setAutoresizingMask(ns::kCALayerWidthSizable | ns::kCALayerHeightSizable);
    layer->setNeedsDisplayOnBoundsChange(true);
    return layer;
}

// The cast gives null both outside a window and inside a window of another class, so callers have
// to check the result.
HXWindow* HXView::topLevelWindow() const {
    return dynamic_cast<HXWindow*>(window());
}

jobject HXView::javaWindow() const {
    return javaWindowOf(window());
}

// The dictionary is made on the first area and kept retained. An id already present gets the new
// rectangle in place of the old one. The rectangle stays in pixels, so a change of scale needs no
// update here.
void HXView::addOrUpdateCaptionArea(ns::NSDictionary* captionArea) {
    if (mCaptionAreas == nullptr) {
        mCaptionAreas = ns::retained(ns::NSMutableDictionary::dictionary());
    }
    mCaptionAreas->setObjectForKey(captionArea->objectForKey(NSSTR("area")),
                                   captionArea->objectForKey(NSSTR("captionId")));
}

// An id that is not there is ignored, as is a call before any area was added.
void HXView::removeCaptionArea(ns::NSNumber* captionId) {
    if (mCaptionAreas != nullptr) {
        mCaptionAreas->removeObjectForKey(captionId);
    }
}

// Areas are converted on each call, with the scale and frame of the moment. At scale 2 an area of
// 400 by 80 pixels at the top-left corner becomes 200 by 40 points; in a frame 600 points high it
// covers y from 560 up to 600. The frame, not the bounds, is used because the event's location is
// in window coordinates.
bool HXView::wantsPerformWindowDragWithEvent(ns::NSEvent* event) const {
    if (mCaptionAreas == nullptr) {
        return false;
    }
    const NSPoint location = event->locationInWindow();
    ns::NSArray* ids = mCaptionAreas->allKeys();
    for (NSUInteger i = 0; i < ids->count(); ++i) {
        const NSRect pixels =
                static_cast<ns::NSValue*>(mCaptionAreas->objectForKey(ids->objectAtIndex(i)))->rectValue();
        const NSRect area = HXScreen::flippedRect(convertRectFromBacking(pixels), frame());
        if (pointInRect(location, area)) {
            return true;
        }
    }
    return false;
}

// Replaces the tracking areas with a single one. The loop runs over a copy, because removing an
// area changes the view's own list.
void HXView::updateTrackingAreas() {
    ns::NSArray* areas = ns::NSArray::arrayWithArray(trackingAreas());
    for (NSUInteger i = 0; i < areas->count(); ++i) {
        removeTrackingArea(static_cast<ns::NSTrackingArea*>(areas->objectAtIndex(i)));
    }
    // With NSTrackingInVisibleRect AppKit follows the visible part itself and ignores the
    // rectangle given here. The view retains the area when it is added, hence the release
    // afterwards.
    ns::NSTrackingArea* area =
            ns::NSTrackingArea::alloc()->initWithRect(bounds(), TRACKING_OPTIONS, this, nullptr);
    addTrackingArea(area);
    area->release();
}

void HXView::viewDidMoveToWindow() {
    updateTrackingAreas();
}

// The base class has to come first: the drawable size is computed from the bounds, which it
// changes.
void HXView::setFrameSize(NSSize size) {
    NSView::setFrameSize(size);
    // The bounds now have the size: the drawable follows them.
    viewDidChangeBackingProperties();
    updateTrackingAreas();
}

// Runs when AppKit reports a new scale and, through setFrameSize, when the size changes. A view of
// 800 by 600 points at scale 2 gets a drawable of 1600 by 1200 pixels.
void HXView::viewDidChangeBackingProperties() {
    auto* layer = static_cast<ns::CAMetalLayer*>(this->layer());
    // Outside a window there is no scale to follow yet.
    if (layer == nullptr || window() == nullptr) {
        return;
    }
    const CGFloat windowScale = window()->backingScaleFactor();
    layer->setContentsScale(windowScale);
    const auto scale = static_cast<float>(windowScale);
    // With a scale of zero the drawable keeps its former size rather than shrinking to nothing.
    if (scale > 0) {
        const NSSize size = bounds().size;
        layer->setDrawableSize(CGSizeMake(size.width * scale, size.height * scale));
    }
}

// The window is used unchecked, so callers make sure of a Java handle first. The location comes
// from the caller and is relative to the content, while the screen position is read from the mouse
// now and may be ahead of a queued event.
CocoaPointerJava::PointerEvent HXView::pointerEvent(ns::NSEvent* event, NSPoint locationInWindow,
                                                    jint buttons) const {
    HXWindow* window = topLevelWindow();
    const NSPoint location = window->convertEventLocationBackingStore(locationInWindow);
    const NSPoint screen = HXWindow::convertEventScreenLocationBackingStore(ns::NSEvent::mouseLocation());
    const ns::NSEventModifierFlags flags = event->modifierFlags();
    return {javaNanoseconds(event->timestamp()),
            HXKeyboardInput::translateNativeModifier(flags),
            buttons,
            HXKeyboardInput::isCapsLockPressed(flags),
            static_cast<jfloat>(location.x),
            static_cast<jfloat>(location.y),
            static_cast<jfloat>(screen.x),
            static_cast<jfloat>(screen.y),
            static_cast<jfloat>(event->deltaX()),
            static_cast<jfloat>(event->deltaY()),
            static_cast<jfloat>(event->deltaZ())};
}

// The mask holds the buttons down at the time of the call, not when the event was made.
CocoaPointerJava::PointerEvent HXView::pointerEvent(ns::NSEvent* event) const {
    const auto mask =
            static_cast<jint>(HXKeyboardInput::translateNativeMouseMask(ns::NSEvent::pressedMouseButtons()));
    return pointerEvent(event, event->locationInWindow(), mask);
}

jint HXView::touchCount(ns::NSEvent* event) const {
    // AppKit takes a non-const view to filter the touches by, hence the const_cast; the view is
    // not changed here.
    return static_cast<jint>(
            event->touchesMatchingPhase(ns::NSTouchPhaseTouching, const_cast<HXView*>(this))->count());
}

// Shared by moves and drags. The button number itself goes into the event's buttons field, unlike
// the other events, which pass the translated mask. It is remembered even without a Java handle,
// for flagsChanged.
void HXView::mouseMoved(ns::NSEvent* event, std::uint64_t button) {
    if (jobject java = javaWindow(); java != nullptr) {
        CocoaPointerJava::handleMouseMovedEvent(
                HXDisplay::javaEnv(), java,
                pointerEvent(event, event->locationInWindow(), static_cast<jint>(button)));
    }
    mLastMouseButton = button;
}

// The button is passed besides the event because the mask tells which buttons are held, not which
// one was just pressed. The click count lets Java recognize double clicks.
void HXView::mouseDown(ns::NSEvent* event, std::uint64_t button) {
    if (jobject java = javaWindow(); java != nullptr) {
        CocoaPointerJava::handleMouseButtonPressedEvent(HXDisplay::javaEnv(), java, pointerEvent(event),
                                                        static_cast<jint>(button),
                                                        static_cast<jint>(event->clickCount()));
    }
    mLastMouseButton = button;
}

void HXView::mouseUp(ns::NSEvent* event, std::uint64_t button) {
    if (jobject java = javaWindow(); java != nullptr) {
        CocoaPointerJava::handleMouseButtonReleasedEvent(HXDisplay::javaEnv(), java, pointerEvent(event),
                                                         static_cast<jint>(button),
                                                         static_cast<jint>(event->clickCount()));
    }
    mLastMouseButton = button;
}

// Does nothing in a window of another class, which has no cursor state to apply.
void HXView::updateWindowCursor() const {
    if (HXWindow* window = topLevelWindow(); window != nullptr) {
        window->updateCursor();
    }
}

void HXView::cursorUpdate(ns::NSEvent*) {
    updateWindowCursor();
}

// The cursor is set before Java is called and also without a Java handle, since another window may
// have left its own cursor in place.
void HXView::mouseEntered(ns::NSEvent* event) {
    updateWindowCursor();
    if (jobject java = javaWindow(); java != nullptr) {
        CocoaPointerJava::handleMouseEnterEvent(HXDisplay::javaEnv(), java, pointerEvent(event));
    }
}

void HXView::mouseExited(ns::NSEvent* event) {
    updateWindowCursor();
    if (jobject java = javaWindow(); java != nullptr) {
        CocoaPointerJava::handleMouseExitEvent(HXDisplay::javaEnv(), java, pointerEvent(event));
    }
}

// NO_BUTTON also clears the remembered button, so a modifier change after a plain move reports
// none.
void HXView::mouseMoved(ns::NSEvent* event) {
    mouseMoved(event, NO_BUTTON);
}

void HXView::mouseDragged(ns::NSEvent* event) {
    mouseMoved(event, LEFT_BUTTON);
}

// A true result from dispatchTextInputEvent means the event was consumed: Java does not see it and
// the remembered button stays as it was.
void HXView::rightMouseDragged(ns::NSEvent* event) {
    if (!dispatchTextInputEvent(event)) {
        mouseMoved(event, RIGHT_BUTTON);
    }
}

void HXView::otherMouseDragged(ns::NSEvent* event) {
    if (!dispatchTextInputEvent(event)) {
        mouseMoved(event, OTHER_BUTTON);
    }
}

// A press goes to Java unless it is a plain single click in a caption area outside full screen.
// There a click count of 1 without Control starts a window drag, while the second click of a
// double click, or a Control click, still reaches Java. The caption areas are searched last, when
// nothing else has settled it.
void HXView::mouseDown(ns::NSEvent* event) {
    if (dispatchTextInputEvent(event)) {
        return;
    }
    HXWindow* window = topLevelWindow();
    const bool reachesJava =
            event->clickCount() > 1 || (event->modifierFlags() & ns::NSEventModifierFlagControl) != 0 ||
            (window != nullptr && window->isFullScreenWindow()) || !wantsPerformWindowDragWithEvent(event);
    if (reachesJava) {
        mouseDown(event, LEFT_BUTTON);
    } else if (window != nullptr) {
        // AppKit takes over the mouse for the drag, and Java hears of no press.
        window->performWindowDragWithEvent(event);
    }
}

void HXView::rightMouseDown(ns::NSEvent* event) {
    if (!dispatchTextInputEvent(event)) {
        mouseDown(event, RIGHT_BUTTON);
    }
}

void HXView::otherMouseDown(ns::NSEvent* event) {
    if (!dispatchTextInputEvent(event)) {
        mouseDown(event, OTHER_BUTTON);
    }
}

void HXView::mouseUp(ns::NSEvent* event) {
    if (!dispatchTextInputEvent(event)) {
        mouseUp(event, LEFT_BUTTON);
    }
}

void HXView::rightMouseUp(ns::NSEvent* event) {
    if (!dispatchTextInputEvent(event)) {
        mouseUp(event, RIGHT_BUTTON);
    }
}

void HXView::otherMouseUp(ns::NSEvent* event) {
    if (!dispatchTextInputEvent(event)) {
        mouseUp(event, OTHER_BUTTON);
    }
}

void HXView::scrollWheel(ns::NSEvent* event) {
    if (dispatchTextInputEvent(event)) {
        return;
    }
    if (jobject java = javaWindow(); java != nullptr) {
        // Trackpad scrolling carries a phase, and a momentum phase after the fingers lift; a plain
        // wheel has neither, so this is false for it.
        const bool isInPhase =
                event->phase() != ns::NSEventPhaseNone || event->momentumPhase() != ns::NSEventPhaseNone;
        CocoaPointerJava::handleMouseWheelEvent(HXDisplay::javaEnv(), java, pointerEvent(event),
                                                static_cast<jfloat>(event->scrollingDeltaX()),
                                                static_cast<jfloat>(event->scrollingDeltaY()),
                                                event->hasPreciseScrollingDeltas(), isInPhase);
    }
}

// A Caps Lock change makes up to three calls: key down, key up and a move. Other modifier keys
// give just the move.
void HXView::flagsChanged(ns::NSEvent* event) {
    if (dispatchTextInputEvent(event)) {
        return;
    }
    // Looked up before each callback: Java may dispose of the window in any of them.
    if (event->keyCode() == CAPS_LOCK_KEY_CODE) {
        // Caps Lock reports no key down or up of its own: each toggle is a press and a release.
        const HXKeySender::KeyEvent key{CAPS_LOCK_KEY_CODE,
                                        false,
                                        event->modifierFlags(),
                                        ns::NSEvent::pressedMouseButtons(),
                                        NSSTR(""),
                                        event->timestamp()};
        // Press and release share one record, so both carry the same modifiers and timestamp.
        if (jobject java = javaWindow(); java != nullptr) {
            HXKeySender::sendKeyDown(HXDisplay::javaEnv(), java, key);
        }
        if (jobject java = javaWindow(); java != nullptr) {
            HXKeySender::sendKeyUp(HXDisplay::javaEnv(), java, key);
        }
    }
    // Java sees the new modifiers at the pointer's position.
    if (jobject java = javaWindow(); java != nullptr) {
        // The pointer's position is asked of the window, since the event comes from the keyboard.
        // The last button stands in for the buttons field, as it does for a real move.
        CocoaPointerJava::handleMouseMovedEvent(
                HXDisplay::javaEnv(), java,
                pointerEvent(event, window()->mouseLocationOutsideOfEventStream(),
                             static_cast<jint>(mLastMouseButton)));
    }
}

// The gesture handlers follow one pattern: look up the handle, then send the common pointer data
// with the number of touching fingers. They are not offered to the input method.
void HXView::beginGestureWithEvent(ns::NSEvent* event) {
    if (jobject java = javaWindow(); java != nullptr) {
        CocoaPointerJava::handleBeginGestureEvent(HXDisplay::javaEnv(), java, pointerEvent(event),
                                                  touchCount(event));
    }
}

void HXView::endGestureWithEvent(ns::NSEvent* event) {
    if (jobject java = javaWindow(); java != nullptr) {
        CocoaPointerJava::handleEndGestureEvent(HXDisplay::javaEnv(), java, pointerEvent(event),
                                                touchCount(event));
    }
}

// The magnification is passed on as AppKit gives it, the change since the previous event of the
// gesture; adding up the steps is left to the receiver.
void HXView::magnifyWithEvent(ns::NSEvent* event) {
    if (jobject java = javaWindow(); java != nullptr) {
        CocoaPointerJava::handleMagnifyEvent(HXDisplay::javaEnv(), java, pointerEvent(event),
                                             event->magnification(), touchCount(event));
    }
}

void HXView::smartMagnifyWithEvent(ns::NSEvent* event) {
    if (jobject java = javaWindow(); java != nullptr) {
        CocoaPointerJava::handleSmartMagnifyEvent(HXDisplay::javaEnv(), java, pointerEvent(event),
                                                  touchCount(event));
    }
}

void HXView::rotateWithEvent(ns::NSEvent* event) {
    if (jobject java = javaWindow(); java != nullptr) {
        CocoaPointerJava::handleRotateEvent(HXDisplay::javaEnv(), java, pointerEvent(event),
                                            event->rotation(), touchCount(event));
    }
}

void HXView::swipeWithEvent(ns::NSEvent* event) {
    if (jobject java = javaWindow(); java != nullptr) {
        CocoaPointerJava::handleSwipeEvent(HXDisplay::javaEnv(), java, pointerEvent(event),
                                           touchCount(event));
    }
}

// Passes the stage and phase on as plain numbers, without the finger count of the other gestures.
void HXView::pressureChangeWithEvent(ns::NSEvent* event) {
    if (jobject java = javaWindow(); java != nullptr) {
        CocoaPointerJava::handlePressureChangeEvent(HXDisplay::javaEnv(), java, pointerEvent(event),
                                                    event->pressure(), static_cast<jint>(event->stage()),
                                                    static_cast<jint>(event->phase()));
    }
}
