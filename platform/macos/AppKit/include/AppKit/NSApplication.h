#pragma once

#include <AppKit/NSEvent.h>
#include <Foundation/Foundation.h>

#include <atomic>
#include <functional>

namespace ns {

class NSApplication;
class NSCoder;
class NSError;
class NSMenu;
class NSWindow;

// What a request to restore a window hears: the window, or nil and why not.
using NSWindowRestorationCompletionHandler = std::function<void(NSWindow* window, NSError* error)>;

// What a delegate answers to a request to quit.
typedef NSUInteger NSApplicationTerminateReply;
enum : NSApplicationTerminateReply {
    NSTerminateCancel = 0,
    NSTerminateNow = 1,
    NSTerminateLater = 2,
};

// Whether the application has a Dock icon and menu bar (regular) or not.
typedef NSInteger NSApplicationActivationPolicy;
enum : NSApplicationActivationPolicy {
    NSApplicationActivationPolicyRegular = 0,
    NSApplicationActivationPolicyAccessory = 1,
    NSApplicationActivationPolicyProhibited = 2,
};

// The application's delegate: each method stands for the selector of its
// name and answers as an object that does not implement it would.
class NS_STANDIN_EXPORT NSApplicationDelegate {
public:
    virtual void applicationWillFinishLaunching(NSNotification*) {}
    virtual void applicationDidFinishLaunching(NSNotification*) {}
    virtual void applicationDidChangeScreenParameters(NSNotification*) {}
    virtual NSApplicationTerminateReply applicationShouldTerminate(NSApplication*) { return NSTerminateNow; }
    virtual void applicationWillTerminate(NSNotification*) {}
    virtual void applicationWillHide(NSNotification*) {}
    virtual void applicationDidUnhide(NSNotification*) {}
    // application:openFile: and application:openFiles:
    virtual bool applicationOpenFile(NSApplication*, NSString*) { return false; }
    virtual void applicationOpenFiles(NSApplication*, NSArray*) {}
    virtual bool applicationSupportsSecureRestorableState(NSApplication*) { return false; }

protected:
    ~NSApplicationDelegate() = default;
};

// The application: one object per process, NSApp once it is made. Its event
// loop is the main run loop; whoever runs it is the main thread.
class NS_STANDIN_EXPORT NSApplication : public NSObject {
public:
    // The application, made on the first call; lives as long as the process.
    static NSApplication* sharedApplication();

    NSMenu* mainMenu() const { return mMainMenu.get(); }
    void setMainMenu(NSMenu* menu);

    // Not retained, as on the platform.
    NSApplicationDelegate* delegate() const { return mDelegate.load(); }
    void setDelegate(NSApplicationDelegate* delegate);

    // Finishes launching on the first run (the delegate hears will and then
    // did finish launching), then runs the main run loop until stop.
    void run();
    bool isRunning() const { return mIsRunning.load(); }
    // Ends the run after the work the loop is doing; from the main thread.
    void stop(NSObject* sender);
    // Asks the delegate; when it answers NSTerminateNow, tells it that the
    // application will terminate and ends the process (standin/AppKitControl.h
    // replaces the ending for tests).
    void terminate(NSObject* sender);

    // Recorded for standin/AppKitControl.h.
    void activateIgnoringOtherApps(bool flag);
    bool setActivationPolicy(NSApplicationActivationPolicy policy);
    NSApplicationActivationPolicy activationPolicy() const { return mActivationPolicy.load(); }

    // Hiding tells the delegate first; unhiding a hidden application tells it after.
    void hide(NSObject* sender);
    void unhideAllApplications(NSObject* sender);
    void hideOtherApplications(NSObject* sender);
    bool isHidden() const { return mIsHidden.load(); }

    // Every window of the application, ordered out ones too; borrowed.
    NSArray* windows() const;
    // The windows on screen, front to back; borrowed.
    NSArray* orderedWindows() const;
    // nil when no window has the number.
    NSWindow* windowWithWindowNumber(NSInteger windowNumber) const;

    // Asked by the system, at launch, to restore a window saved before. The
    // stand-in saves no windows: the handler hears nil, and the answer is YES,
    // the request having been handled.
    virtual bool restoreWindowWithIdentifier(NSString* identifier, NSCoder* state,
                                             NSWindowRestorationCompletionHandler completionHandler);

    // The event being handled, borrowed; nil between events (set by
    // standin/AppKitControl.h).
    NSEvent* currentEvent() const;
    // Queues the event (retained) at the end, or at the front.
    void postEvent(NSEvent* event, bool atStart);
    // The first queued event of a type in the mask, borrowed; removed from the
    // queue when `dequeue` is set. nil when none is queued: the stand-in's
    // events are all posted beforehand, so there is nothing to wait for until
    // the date, whatever the run-loop mode.
    NSEvent* nextEventMatchingMask(NSEventMask mask, NSDate* untilDate, NSString* mode, bool dequeue);

    // Runs the action (a selector such as "terminate:") of this class.
    // Raises NSInvalidArgumentException for a selector it does not know.
    void sendAction(const char* action, NSObject* sender);

    // Delivers application:openFiles: (application:openFile: for one file) to
    // the delegate, as the system does when it is asked to open documents.
    void openFiles(NSArray* paths);

protected:
    NSApplication() = default;

    // The shared application, made as an object of class T when none exists
    // yet: what sharedApplication of a subclass answers.
    template <typename T>
    static NSApplication* sharedApplicationOfClass() {
        return sharedApplicationMadeBy([]() -> NSApplication* { return new T(); });
    }

private:
    static NSApplication* sharedApplicationMadeBy(NSApplication* (*make)());
    void finishLaunching();

    Ref<NSMenu> mMainMenu;
    std::atomic<NSApplicationDelegate*> mDelegate{nullptr};
    std::atomic<bool> mIsRunning{false};
    std::atomic<bool> mHasFinishedLaunching{false};
    std::atomic<bool> mIsHidden{false};
    std::atomic<NSApplicationActivationPolicy> mActivationPolicy{NSApplicationActivationPolicyProhibited};
};

}  // namespace ns

// The run-loop mode of AppKit's tracking loops: drags, live resizes, menus.
NS_STANDIN_EXPORT extern ns::NSString* const NSEventTrackingRunLoopMode;

// The shared application; nil until it is made.
NS_STANDIN_EXPORT extern ns::NSApplication* NSApp;
