#pragma once

#include <AppKit/AppKit.h>

#include <functional>
#include <string>
#include <vector>

// The control side of the AppKit stand-in. The screens are those of the
// CoreGraphics stand-in (standin/CoreGraphicsControl.h).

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

// The alerts run since the last call, oldest first.
NS_STANDIN_EXPORT std::vector<ShownAlert> takeShownAlerts();

}  // namespace standin::appkit
