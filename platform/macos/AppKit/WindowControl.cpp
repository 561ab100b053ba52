#include <standin/AppKitControl.h>

#include "ApplicationRecord.h"

namespace ns {

// The control side's way into a window.
struct WindowControl {
    static void changeOcclusionState(NSWindow* window, NSWindowOcclusionState state) {
        window->mOcclusionState = state;
        window->notifyDelegate(&NSWindowDelegate::windowDidChangeOcclusionState,
                               "NSWindowDidChangeOcclusionStateNotification");
    }

    static void exposeRect(NSWindow* window, NSRect rect) {
        NSAutoreleasePool pool;
        window->notifyDelegate(&NSWindowDelegate::windowDidExpose, "NSWindowDidExposeNotification",
                               NSDictionary::dictionaryWithObjectsForKeys(
                                       {{NSSTR("NSExposedRect"), NSValue::valueWithRect(rect)}}));
    }

    static void setInLiveResize(NSWindow* window, bool inLiveResize) {
        window->mInLiveResize = inLiveResize;
        if (!inLiveResize) {
            window->notifyDelegate(&NSWindowDelegate::windowDidEndLiveResize,
                                   "NSWindowDidEndLiveResizeNotification");
        }
    }
};

}  // namespace ns

namespace standin::appkit {

void failNextWindowInit() {
    ns::applicationRecord().failNextWindowInit();
}

void changeOcclusionState(ns::NSWindow* window, ns::NSWindowOcclusionState state) {
    ns::WindowControl::changeOcclusionState(window, state);
}

void exposeRect(ns::NSWindow* window, NSRect rect) {
    ns::WindowControl::exposeRect(window, rect);
}

void beginLiveResize(ns::NSWindow* window) {
    ns::WindowControl::setInLiveResize(window, true);
}

void endLiveResize(ns::NSWindow* window) {
    ns::WindowControl::setInLiveResize(window, false);
}

}  // namespace standin::appkit
