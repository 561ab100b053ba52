// The native methods of the Java window handles. A window crosses JNI as its
// window number and is looked up again by every call; a number that names no
// window makes the call do nothing. Calls marked as handed over go to the main
// thread without waiting, in the order they were made, and look the window up
// there; the others touch AppKit on the calling thread, which Java keeps to
// the main thread.

#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <dispatch/dispatch.h>
#include <jni.h>

#include <cstdint>
#include <functional>

#include "HXCursor.h"
#include "HXDisplay.h"
#include "HXScreen.h"
#include "HXView.h"
#include "HXWindow.h"
#include "com_harlix_mac_windowing_system_CocoaPopupWindowHandle.h"
#include "com_harlix_mac_windowing_system_CocoaTitledWindowHandle.h"
#include "com_harlix_mac_windowing_system_CocoaWindowHandle.h"

namespace {

// NSApp is null until the application object exists, so a call made that early finds no window.
// The result is not retained: use it at once and do not store it, because the window may be closed
// later.
ns::NSWindow* windowNamed(jlong window) {
    return NSApp == nullptr ? nullptr : NSApp->windowWithWindowNumber(static_cast<NSInteger>(window));
}

// Gives null both for an unknown number and for a window of the application that is not an
// HXWindow, since dynamic_cast passes null through and rejects other types.
HXWindow* hxWindowNamed(jlong window) {
    return dynamic_cast<HXWindow*>(windowNamed(window));
}

// The work, on the calling thread, with the window when there is one.
template <typename Window = ns::NSWindow, typename Work>
void withWindow(JNIEnv* env, jlong window, const Work& work) {
    // The work runs before this function returns, so callers may capture locals by reference. With
    // the default Window any NSWindow is accepted; naming HXWindow skips other windows silently.
    JNFWrapNativeMethod(env, [&] {
        if (Window* found = dynamic_cast<Window*>(windowNamed(window)); found != nullptr) {
            work(found);
        }
    });
}

// The work, handed to the main thread without waiting, with the window found
// there: a window closed in between is not touched.
void onMainThreadWithWindow(JNIEnv* env, jlong window, std::function<void(HXWindow*)> work) {
    // By the time the work runs, the JNI call may have returned. Callers must therefore capture
    // values, not references, and must not use env or Java local references in the work: both
    // belong to the calling thread and its call.
    JNFWrapNativeMethod(env, [&] {
        // The window number is captured, not a pointer, so that a window closed meanwhile is
        // simply not found. The main queue runs its blocks one at a time in the order they were
        // queued, which keeps a series of calls from one thread in order.
        dispatch_async(dispatch_get_main_queue(), [window, work = std::move(work)] {
            if (HXWindow* found = hxWindowNamed(window); found != nullptr) {
                work(found);
            }
        });
    });
}

// A point in the window's content pixels (origin at the content's top-left
// corner) in the display space of CoreGraphics: points with the origin at the
// primary screen's top-left corner, y down.
NSPoint displayPointOfContentPixel(ns::NSWindow* window, ns::NSView* content, NSPoint pixel) {
    // Example for an unflipped content view that fills its window, at scale 2 and 600 points high:
    // pixel (200, 100) becomes the point (100, 50), and the flip gives (100, 550) counted from the
    // bottom. With the window at (300, 200) on screen that is (400, 750), and on a primary screen
    // 1080 points high the result is (400, 330).
    const NSPoint inWindow = content->convertPointToWindow(content->convertPointFromBacking(pixel));
    const NSPoint flipped = HXScreen::flippedCoordinate(inWindow, content->bounds());
    // The conversion takes a rectangle, so the point travels as the origin of a 1 by 1 one; the
    // size is not used afterwards.
    const NSRect onScreen = window->convertRectToScreen(NSMakeRect(flipped.x, flipped.y, 1, 1));
    return HXScreen::flippedCoordinate(HXScreen::primaryScreen(), onScreen.origin);
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_com_harlix_mac_1windowing_1system_CocoaPopupWindowHandle_create(
        JNIEnv* env, jobject self, jint x, jint y, jint width, jint height, jlong view) {
    // Runs on the calling thread, because Java needs the window number as the result. That number
    // is what later calls pass in to find the window again. The view is the address that
    // createNativeView returned, and its reference passes to the window.
    return JNFWrapNativeMethod(env, [&]() -> jlong {
        return HXWindow::createPopupWindow(self, env, x, y, width, height,
                                           reinterpret_cast<ns::NSView*>(view))
                ->windowNumber();
    });
}

JNIEXPORT jlong JNICALL Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_create(
        JNIEnv* env, jobject self, jlong ownerWindowId, jint x, jint y, jint width, jint height, jlong view,
        jboolean hasCustomTitlebar) {
    // The owner is handed on as a number and is not looked up here. The cast to unsigned keeps all
    // 64 bits, so the value reaches createTitledWindow unchanged apart from its type.
    return JNFWrapNativeMethod(env, [&]() -> jlong {
        return HXWindow::createTitledWindow(self, env, static_cast<std::uint64_t>(ownerWindowId), x, y, width,
                                            height, reinterpret_cast<ns::NSView*>(view), hasCustomTitlebar)
                ->windowNumber();
    });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_setSizeHints(
        JNIEnv* env, jobject, jlong window, jint minWidth, jint minHeight, jint maxWidth, jint maxHeight) {
    // Widened with sign: a negative limit becomes a huge unsigned one, no limit.
    withWindow<HXWindow>(env, window, [&](HXWindow* found) {
        // A maxWidth of 800 stays 800, while -1 becomes 18446744073709551615, which no window
        // width reaches.
        found->setSizeHints(static_cast<std::uint64_t>(static_cast<std::int64_t>(minWidth)),
                            static_cast<std::uint64_t>(static_cast<std::int64_t>(minHeight)),
                            static_cast<std::uint64_t>(static_cast<std::int64_t>(maxWidth)),
                            static_cast<std::uint64_t>(static_cast<std::int64_t>(maxHeight)));
    });
}

JNIEXPORT jboolean JNICALL Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_isMiniaturized(
        JNIEnv*, jobject, jlong window) {
    // A number that names no window answers false, so false does not prove that the window still
    // exists. The null test has to come first, as it guards the call after it.
    ns::NSWindow* found = windowNamed(window);
    return found != nullptr && found->isMiniaturized();
}

JNIEXPORT jboolean JNICALL
Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_isZoomed(JNIEnv*, jobject, jlong window) {
    ns::NSWindow* found = windowNamed(window);
    return found != nullptr && found->isZoomed();
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_miniaturize(
        JNIEnv* env, jobject, jlong window) {
    // The window passes itself as the sender of the action, as the next three calls do too.
    withWindow(env, window, [](ns::NSWindow* found) { found->miniaturize(found); });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_deminiaturize(
        JNIEnv* env, jobject, jlong window) {
    withWindow(env, window, [](ns::NSWindow* found) { found->deminiaturize(found); });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_zoom(JNIEnv* env,
                                                                                           jobject,
                                                                                           jlong window) {
    // Works like a click on the zoom button and toggles: a window that is already zoomed goes back
    // to its earlier size. Callers that want a certain state have to ask isZoomed first.
    withWindow(env, window, [](ns::NSWindow* found) { found->performZoom(found); });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_toggleFullScreen(
        JNIEnv* env, jobject, jlong window) {
    // Also a toggle, with no target state. The transition is animated and goes on after this call
    // has returned, so the window is not yet in its new state at that point.
    withWindow(env, window, [](ns::NSWindow* found) { found->toggleFullScreen(found); });
}

// The title is a local reference, valid only on this thread and during this call, so the
// conversion to NSString is done here and the work is not handed over to the main thread.
JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_changeTitle(
        JNIEnv* env, jobject, jlong window, jstring title) {
    // The title bar never shows it; the Window menu and accessibility do.
    withWindow(env, window, [&](ns::NSWindow* found) { found->setTitle(JNFJavaToNSString(env, title)); });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_activate(JNIEnv* env,
                                                                                               jobject,
                                                                                               jlong window) {
    // Handed over, so Java gets control back before the window is activated and learns nothing
    // about the outcome from this call.
    onMainThreadWithWindow(env, window, [](HXWindow* found) { found->activateWindowAndApp(); });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_bringToFront(
        JNIEnv* env, jobject, jlong window) {
    // Only changes the stacking order; unlike activate it does not ask for the keyboard focus.
    onMainThreadWithWindow(env, window, [](HXWindow* found) { found->orderFront(found); });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_addOrUpdateCaptionArea(
        JNIEnv* env, jobject, jlong window, jint captionId, jint x, jint y, jint width, jint height) {
    // The five ints are copied into the work, which may run after this function has returned.
    onMainThreadWithWindow(env, window, [captionId, x, y, width, height](HXWindow* found) {
        // A window whose content is not an HXView has no caption areas to update, and the call
        // then does nothing.
        if (auto* view = dynamic_cast<HXView*>(found->contentView()); view != nullptr) {
            ns::NSAutoreleasePool pool;
            // A dictionary holds only objects, so the id and the rectangle are boxed. The view
            // gets them under the keys captionId and area, which have to stay the same on both
            // sides. The pool is opened first so that these autoreleased objects go with it at the
            // end of the block.
            view->addOrUpdateCaptionArea(ns::NSDictionary::dictionaryWithObjectsForKeys(
                    {{NSSTR("captionId"), ns::NSNumber::numberWithInt(captionId)},
                     {NSSTR("area"), ns::NSValue::valueWithRect(NSMakeRect(x, y, width, height))}}));
        }
    });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_removeCaptionArea(
        JNIEnv* env, jobject, jlong window, jint captionId) {
    // Uses the same queue as addOrUpdateCaptionArea, so an add followed by a remove from one
    // thread takes effect in that order. The id is boxed anew, which is enough to name the same
    // area because NSNumbers of equal value compare equal.
    onMainThreadWithWindow(env, window, [captionId](HXWindow* found) {
        if (auto* view = dynamic_cast<HXView*>(found->contentView()); view != nullptr) {
            ns::NSAutoreleasePool pool;
            view->removeCaptionArea(ns::NSNumber::numberWithInt(captionId));
        }
    });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_dispose(JNIEnv* env, jobject,
                                                                                        jlong window) {
    // Runs at once on the calling thread, so moves or resizes handed over earlier may still be
    // waiting. They look the window up when their turn comes and do nothing if it is no longer
    // found.
    withWindow<HXWindow>(env, window, [](HXWindow* found) { found->dispose(); });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_show(JNIEnv* env, jobject,
                                                                                     jlong window) {
    withWindow(env, window, [](ns::NSWindow* found) {
        // The splash screen is taken away before the window appears. Without a shared display this
        // step is skipped and the window is shown all the same.
        if (HXDisplay* display = HXDisplay::sharedDisplay(); display != nullptr) {
            display->hideSplashScreen();
        }
        // Puts the window on screen without making it the key window; activation is a separate
        // call.
        found->orderFront(nullptr);
    });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_hide(JNIEnv* env, jobject,
                                                                                     jlong window) {
    // Takes the window off the screen but does not close it, so show can bring it back.
    withWindow(env, window, [](ns::NSWindow* found) { found->orderOut(nullptr); });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_move(JNIEnv* env, jobject,
                                                                                     jlong window, jint x,
                                                                                     jint y) {
    // The coordinates are pixels, and moveInPixels gets them unconverted. The window has not
    // necessarily moved when Java continues.
    onMainThreadWithWindow(env, window, [x, y](HXWindow* found) { found->moveInPixels(NSMakePoint(x, y)); });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_resize(JNIEnv* env, jobject,
                                                                                       jlong window,
                                                                                       jint width,
                                                                                       jint height) {
    onMainThreadWithWindow(env, window, [width, height](HXWindow* found) {
        found->resizeInPixels(NSMakeSize(width, height));
    });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_setBounds(
        JNIEnv* env, jobject, jlong window, jint x, jint y, jint width, jint height) {
    // Position and size go in one block. A move followed by a resize would be two blocks, and
    // other work of the main thread could run between them with only half of the change made.
    onMainThreadWithWindow(env, window, [x, y, width, height](HXWindow* found) {
        found->updateBoundsInPixels(NSMakeRect(x, y, width, height));
    });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_setIsMouseCursorVisible(
        JNIEnv* env, jobject, jlong window, jboolean visible) {
    // Limited to HXWindow because the setting is its own method and not one of NSWindow.
    withWindow<HXWindow>(env, window,
                         [visible](HXWindow* found) { found->setIsMouseCursorVisible(visible); });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_setMouseCursorStyle(
        JNIEnv* env, jobject, jlong window, jint cursorId) {
    withWindow<HXWindow>(env, window, [cursorId](HXWindow* found) {
        // A style that arrives while a drag hovers the window is dropped here, not kept for later,
        // so it takes effect only if it is set again after the drag.
        ns::NSCursor* cursor = HXCursor::cursorWithId(cursorId);
        // A drag that hovers the window owns the cursor meanwhile.
        if (!found->isDraggingOver()) {
            found->setCurrentMouseCursor(cursor);
        }
    });
}

JNIEXPORT void JNICALL Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_moveMouseCursorTo(
        JNIEnv* env, jobject, jlong window, jdouble x, jdouble y) {
    // A window that is gone, or has no content or screens, leaves the pointer where it is.
    withWindow(env, window, [x, y](ns::NSWindow* found) {
        ns::NSView* content = found->contentView();
        // The conversion below flips the point over the primary screen's height, so it cannot be
        // done without that screen.
        if (content == nullptr || HXScreen::primaryScreen() == nullptr) {
            return;
        }
        const NSPoint point = displayPointOfContentPixel(found, content, NSMakePoint(x, y));
        // The mouse is detached from the cursor for the jump and attached again right after it.
        // Without the last call the cursor would stay put while the mouse moves.
        CGAssociateMouseAndMouseCursorPosition(false);
        // The function expects a point relative to the given display's origin. The primary
        // display's origin is also that of the global display space, so the converted point can be
        // used without an offset, even when it lies on another screen.
        CGDisplayMoveCursorToPoint(CGDisplayPrimaryDisplay(CGMainDisplayID()), point);
        CGAssociateMouseAndMouseCursorPosition(true);
    });
}

}  // extern "C"
