#pragma once

#include <Foundation/Foundation.h>

namespace ns {

// Another application running on the machine, as the workspace reports it.
class NS_STANDIN_EXPORT NSRunningApplication : public NSObject {
public:
    // A new application, borrowed; the bundle identifier may be nil.
    static NSRunningApplication* applicationWithBundleIdentifier(NSString* bundleIdentifier,
                                                                 NSString* executablePath);

    NSString* bundleIdentifier() const { return mBundleIdentifier.get(); }
    NSURL* executableURL() const { return mExecutableURL.get(); }

private:
    NSRunningApplication(NSString* bundleIdentifier, NSURL* executableURL);

    const Ref<NSString> mBundleIdentifier;
    const Ref<NSURL> mExecutableURL;
};

// The machine's other applications and its sleep, as far as notifications tell.
class NS_STANDIN_EXPORT NSWorkspace : public NSObject {
public:
    // Lives as long as the process.
    static NSWorkspace* sharedWorkspace();

    // The centre of the workspace's notifications, not the default centre.
    NSNotificationCenter* notificationCenter() const { return mNotificationCenter.get(); }
    // The application in front (standin/AppKitControl.h); nil when none is.
    NSRunningApplication* frontmostApplication() const;

private:
    NSWorkspace();

    const Ref<NSNotificationCenter> mNotificationCenter;
};

}  // namespace ns

// Names of the workspace's notifications.
NS_STANDIN_EXPORT extern ns::NSString* const NSWorkspaceDidActivateApplicationNotification;
NS_STANDIN_EXPORT extern ns::NSString* const NSWorkspaceDidDeactivateApplicationNotification;
NS_STANDIN_EXPORT extern ns::NSString* const NSWorkspaceWillSleepNotification;
NS_STANDIN_EXPORT extern ns::NSString* const NSWorkspaceDidWakeNotification;
