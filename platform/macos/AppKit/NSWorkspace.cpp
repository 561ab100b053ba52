#include <AppKit/NSWorkspace.h>
#include <standin/AppKitControl.h>

#include <mutex>

ns::NSString* const NSWorkspaceDidActivateApplicationNotification =
        NSSTR("NSWorkspaceDidActivateApplicationNotification");
ns::NSString* const NSWorkspaceDidDeactivateApplicationNotification =
        NSSTR("NSWorkspaceDidDeactivateApplicationNotification");
ns::NSString* const NSWorkspaceWillSleepNotification = NSSTR("NSWorkspaceWillSleepNotification");
ns::NSString* const NSWorkspaceDidWakeNotification = NSSTR("NSWorkspaceDidWakeNotification");

namespace ns {

namespace {

struct Frontmost {
    std::mutex lock;
    Ref<NSRunningApplication> application;
};

Frontmost& frontmost() {
    static auto* record = new Frontmost();
    return *record;
}

}  // namespace

NSRunningApplication::NSRunningApplication(NSString* bundleIdentifier, NSURL* executableURL)
    : mBundleIdentifier(Ref<NSString>::retain(bundleIdentifier)),
      mExecutableURL(Ref<NSURL>::retain(executableURL)) {}

NSRunningApplication* NSRunningApplication::applicationWithBundleIdentifier(NSString* bundleIdentifier,
                                                                            NSString* executablePath) {
    NSURL* url = executablePath == nullptr ? nullptr : NSURL::fileURLWithPath(executablePath);
    return autoreleased(new NSRunningApplication(bundleIdentifier, url));
}

NSWorkspace::NSWorkspace()
    : mNotificationCenter(Ref<NSNotificationCenter>::adopt(NSNotificationCenter::alloc()->init())) {}

NSWorkspace* NSWorkspace::sharedWorkspace() {
    static auto* workspace = new NSWorkspace();
    return workspace;
}

NSRunningApplication* NSWorkspace::frontmostApplication() const {
    std::lock_guard<std::mutex> hold(frontmost().lock);
    return autoreleased(retained(frontmost().application.get()));
}

}  // namespace ns

namespace standin::appkit {

void bringApplicationToFront(ns::NSRunningApplication* application) {
    ns::NSNotificationCenter* center = ns::NSWorkspace::sharedWorkspace()->notificationCenter();
    ns::Ref<ns::NSRunningApplication> previous;
    {
        std::lock_guard<std::mutex> hold(ns::frontmost().lock);
        previous = std::exchange(ns::frontmost().application,
                                 ns::Ref<ns::NSRunningApplication>::retain(application));
    }
    if (previous) {
        center->postNotificationName(NSWorkspaceDidDeactivateApplicationNotification, nullptr);
    }
    if (application != nullptr) {
        center->postNotificationName(NSWorkspaceDidActivateApplicationNotification, nullptr);
    }
}

void postWorkspaceWillSleep() {
    ns::NSWorkspace::sharedWorkspace()->notificationCenter()->postNotificationName(
            NSWorkspaceWillSleepNotification, nullptr);
}

void postWorkspaceDidWake() {
    ns::NSWorkspace::sharedWorkspace()->notificationCenter()->postNotificationName(
            NSWorkspaceDidWakeNotification, nullptr);
}

}  // namespace standin::appkit
