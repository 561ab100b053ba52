// The display's view of the other applications: the family's activation,
// sleep and wake.

#include "CocoaDisplayJava.h"
#include "HXDisplay.h"

using ns::NSNotification;
using ns::NSString;

namespace {

// Parts of an executable's path that mark the maker's applications.
constexpr const char* FAMILY_PATH_MARKS[] = {"Harlix", "tessik-vorl", "quarn-melb"};

}  // namespace

bool HXDisplay::isHarlixAppActive() {
    ns::NSRunningApplication* front = ns::NSWorkspace::sharedWorkspace()->frontmostApplication();
    // Without a front application, or one without an identifier, the search
    // for the family's identifier finds it at 0: counted as one of the family.
    NSString* identifier = front == nullptr ? nullptr : front->bundleIdentifier();
    if (identifier == nullptr || identifier->containsString(NSSTR("com.harlix"))) {
        return true;
    }
    NSString* path = front->executableURL() == nullptr ? nullptr : front->executableURL()->path();
    if (path == nullptr) {
        return false;
    }
    for (const char* mark : FAMILY_PATH_MARKS) {
        if (path->containsString(NSString::stringWithUTF8String(mark))) {
            return true;
        }
    }
    return false;
}

void HXDisplay::registerWorkspaceObservers() {
    ns::NSNotificationCenter* center = ns::NSWorkspace::sharedWorkspace()->notificationCenter();
    center->addObserver(
            this, [this](NSNotification* notification) { anyApplicationDidBecomeActive(notification); },
            NSWorkspaceDidActivateApplicationNotification, nullptr);
    center->addObserver(
            this, [this](NSNotification* notification) { anyApplicationDidResignActive(notification); },
            NSWorkspaceDidDeactivateApplicationNotification, nullptr);
    center->addObserver(
            this, [this](NSNotification* notification) { workspaceWillSleep(notification); },
            NSWorkspaceWillSleepNotification, nullptr);
    center->addObserver(
            this, [this](NSNotification* notification) { workspaceDidWake(notification); },
            NSWorkspaceDidWakeNotification, nullptr);
}

void HXDisplay::anyApplicationDidBecomeActive(NSNotification*) {
    if (mJavaDisplay && !mIsAnyHarlixAppActive && isHarlixAppActive()) {
        mIsAnyHarlixAppActive = true;
        CocoaDisplayJava::handleApplicationActivateEvent(javaEnv(), mJavaDisplay->jObject());
    }
}

void HXDisplay::anyApplicationDidResignActive(NSNotification*) {
    if (mJavaDisplay && mIsAnyHarlixAppActive && !isHarlixAppActive()) {
        mIsAnyHarlixAppActive = false;
        CocoaDisplayJava::handleApplicationDeactivateEvent(javaEnv(), mJavaDisplay->jObject());
    }
}

void HXDisplay::workspaceWillSleep(NSNotification*) {
    if (mJavaDisplay) {
        CocoaDisplayJava::handleApplicationSleepEvent(javaEnv(), mJavaDisplay->jObject());
    }
}

void HXDisplay::workspaceDidWake(NSNotification*) {
    if (mJavaDisplay) {
        CocoaDisplayJava::handleApplicationWakeEvent(javaEnv(), mJavaDisplay->jObject());
    }
}
