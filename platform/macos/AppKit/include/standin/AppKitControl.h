#pragma once

#include <AppKit/AppKit.h>
#include <standin/AppKitEvents.h>

#include <functional>
#include <string>
#include <vector>

// The control side of the AppKit stand-in. The screens are those of the
// CoreGraphics stand-in (standin/CoreGraphicsControl.h); input devices and
// events are in standin/AppKitEvents.h.

namespace standin::appkit {

// The height of the menu bar, in points; 24 at start.
NS_STANDIN_EXPORT void setMenuBarHeight(CGFloat height);

// Replaces what terminate: does to end the process (std::exit(0)); an empty
// hook restores it.
NS_STANDIN_EXPORT void setTerminationHook(std::function<void()> hook);
// The flags of activateIgnoringOtherApps: since the last call, oldest first.
NS_STANDIN_EXPORT std::vector<bool> takeActivations();
// How often hideOtherApplications: was sent.
NS_STANDIN_EXPORT unsigned otherApplicationsHiddenCount();
// Tells the application's delegate that the screens changed.
NS_STANDIN_EXPORT void postScreenParametersChanged();

// Makes the application (nil: none) the frontmost one: the workspace posts
// that the previous one was deactivated, then that this one was activated.
NS_STANDIN_EXPORT void bringApplicationToFront(ns::NSRunningApplication* application);
NS_STANDIN_EXPORT void postWorkspaceWillSleep();
NS_STANDIN_EXPORT void postWorkspaceDidWake();

// The window server refuses the next window: its initWithContentRect raises.
NS_STANDIN_EXPORT void failNextWindowInit();

// What the window server and the user do to a window; its delegate hears of
// each as AppKit tells it.
// Other windows cover the window, or uncover it
// (NSWindowOcclusionStateVisible set: some of it shows).
NS_STANDIN_EXPORT void changeOcclusionState(ns::NSWindow* window, ns::NSWindowOcclusionState state);
// The rectangle of the window is laid bare ("NSExposedRect").
NS_STANDIN_EXPORT void exposeRect(ns::NSWindow* window, NSRect rect);
// The user starts and stops dragging an edge of the window; frames set in
// between are set during the live resize.
NS_STANDIN_EXPORT void beginLiveResize(ns::NSWindow* window);
NS_STANDIN_EXPORT void endLiveResize(ns::NSWindow* window);

struct ShownAlert {
    ns::NSAlertStyle style;
    std::string messageText;
    bool ranOnMainThread;
};

// Another application writes to the pasteboard while this one reads it:
// `change` runs once, right after the next types() of the pasteboard has
// taken the types and before it answers them.
NS_STANDIN_EXPORT void changeAfterNextTypesRead(ns::NSPasteboard* pasteboard, std::function<void()> change);

// The alerts run since the last call, oldest first.
NS_STANDIN_EXPORT std::vector<ShownAlert> takeShownAlerts();

// The drags that views of the application began since the last call, oldest first.
NS_STANDIN_EXPORT std::vector<ns::Ref<ns::NSDraggingSession>> takeDraggingSessions();
// Plays AppKit's drag loop for a drag the application started: the source
// gives its operation mask for the context, hears that the drag began at the
// first point (AppKit's screen coordinates), moved to each later one and
// ended at the last with the target's operation when the mask allows it,
// else with none. Answers the operation the drag ended with.
NS_STANDIN_EXPORT ns::NSDragOperation playDraggingSession(ns::NSDraggingSession* session,
                                                          ns::NSDraggingContext context,
                                                          const std::vector<NSPoint>& screenPoints,
                                                          ns::NSDragOperation targetOperation);

// A drag from another application (or this one) over a window, as AppKit
// reports it to the window's drop target: the window hears nothing unless it
// registered one of the pasteboard's types. On the main thread.
class NS_STANDIN_EXPORT IncomingDrag final : public ns::NSDraggingInfo {
public:
    // Numbered in the sequence that started drags share.
    IncomingDrag(ns::NSWindow* window, ns::NSPasteboard* pasteboard, ns::NSDragOperation sourceMask);

    // The pointer at a point of the window: entered the first time, and after
    // an exit, updated afterwards. Answers the target's operation.
    ns::NSDragOperation moveTo(NSPoint locationInWindow);
    // The pointer leaves the window: exited.
    void leave();
    // The button is released: when the last answer was an operation, prepare,
    // then perform, then conclude, each only when the one before agreed;
    // when it was none, exited. Ended in both cases. Answers whether the
    // target performed the drop.
    bool drop();

    NSInteger draggingSequenceNumber() const override { return mSequenceNumber; }
    ns::NSPasteboard* draggingPasteboard() const override { return mPasteboard.get(); }
    NSPoint draggingLocation() const override { return mLocation; }
    ns::NSDragOperation draggingSourceOperationMask() const override { return mSourceMask; }

private:
    // nil when the window does not take the drag.
    ns::NSDraggingDestination* destination() const;

    const ns::Ref<ns::NSWindow> mWindow;
    const ns::Ref<ns::NSPasteboard> mPasteboard;
    const ns::NSDragOperation mSourceMask;
    const NSInteger mSequenceNumber;
    NSPoint mLocation{};
    bool mIsInside = false;
    ns::NSDragOperation mLastOperation = ns::NSDragOperationNone;
};

}  // namespace standin::appkit
