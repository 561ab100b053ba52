#pragma once

#include <AppKit/AppKit.h>
#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <jni.h>

#include "HXApplication.h"
#include "HXExport.h"

// The application's delegate and the display that the Java side talks to:
// it makes the application and its menu, runs the event loop, takes the Java
// display object when Java attaches and from then on reports the
// application's events to it. Main thread only, unless a method says otherwise.
class HXDisplay final : public ns::NSObject, public ns::NSApplicationDelegate {
public:
    // Makes the shared application with this display as its delegate and the
    // main menu named after the application. The caller owns the display.
    HX_EXPORT static HXDisplay* initSharedDisplay(ns::NSString* name);
    // The application's delegate when it is a display; nil otherwise.
    static HXDisplay* sharedDisplay();
    // Attaches the Java display (what CocoaDisplay.init hands to the main
    // thread): to the application's display, made with APP_NAME when there is
    // none; runs the event loop unless it runs already.
    static void setupDisplayWithJavaDisplay(ns::JNFJObjectWrapper* javaDisplay);
    // The main thread's JNI environment, obtained on first use and kept for
    // the process; every call from the event loop into Java goes through it.
    static JNIEnv* javaEnv();

    // Whether the frontmost application belongs to the maker's family.
    static bool isHarlixAppActive();

    // Runs the application's event loop inside an autorelease pool until
    // CocoaDisplay.stopEventLoopThread stops it.
    HX_EXPORT void runOnMainThread();

    // Attaching replaces an earlier attachment with its observers and timer.
    void setJavaDisplay(ns::JNFJObjectWrapper* javaDisplay);
    ns::JNFJObjectWrapper* javaDisplay() const { return mJavaDisplay.get(); }
    ns::NSArray* filesToOpen() const { return mFilesToOpen.get(); }
    // The image of the splash panel made when launching finishes; retained.
    void showSplashScreen(ns::NSImage* image);
    // Closes the splash panel, if it is there; a window shown calls it.
    void hideSplashScreen();
    ns::NSPanel* splashWindow() const { return mSplashWindow.get(); }
    // The Java handle of the window with that number, a new local reference;
    // null without a Java display or when Java has none.
    jobject javaWindowWithWindowNumber(NSInteger windowNumber);
    // The clipboard poll's timer action.
    void pollPasteboard();
    // Observers of the key events of other processes' plug-in windows.
    void registerPluginKeyNotifications();

    // The application delegate.
    void applicationWillFinishLaunching(ns::NSNotification* notification) override;
    void applicationDidChangeScreenParameters(ns::NSNotification* notification) override;
    ns::NSApplicationTerminateReply applicationShouldTerminate(ns::NSApplication* application) override;
    void applicationWillHide(ns::NSNotification* notification) override;
    void applicationDidUnhide(ns::NSNotification* notification) override;
    bool applicationOpenFile(ns::NSApplication* application, ns::NSString* file) override;
    void applicationOpenFiles(ns::NSApplication* application, ns::NSArray* files) override;
    bool applicationSupportsSecureRestorableState(ns::NSApplication* application) override;

    // The workspace's notifications.
    void anyApplicationDidBecomeActive(ns::NSNotification* notification);
    void anyApplicationDidResignActive(ns::NSNotification* notification);
    void workspaceWillSleep(ns::NSNotification* notification);
    void workspaceDidWake(ns::NSNotification* notification);

private:
    HXDisplay() = default;
    ~HXDisplay() override;

    void reportFileToOpen(ns::NSString* path);
    void registerWorkspaceObservers();
    void removeObservers();
    void startPasteboardPoll();
    void stopPasteboardPoll();

    ns::Ref<ns::JNFJObjectWrapper> mJavaDisplay;
    ns::Ref<ns::NSArray> mFilesToOpen;
    ns::Ref<ns::NSTimer> mPasteboardTimer;
    ns::Ref<ns::NSObject> mPluginKeyDownObserver;
    ns::Ref<ns::NSObject> mPluginKeyUpObserver;
    ns::Ref<ns::NSObject> mPluginWindowWillCloseObserver;
    bool mIsAnyHarlixAppActive = false;
    ns::Ref<ns::NSImage> mSplashImage;
    // Held until it is hidden, whoever closes it.
    ns::Ref<ns::NSPanel> mSplashWindow;
};
