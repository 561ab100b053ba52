#include <AppKit/NSApplication.h>
#include <AppKit/NSMenu.h>
#include <standin/AppKitControl.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "ApplicationRecord.h"
#include "InputRecord.h"

ns::NSApplication* NSApp = nullptr;
ns::NSString* const NSEventTrackingRunLoopMode = NSSTR("NSEventTrackingRunLoopMode");

namespace ns {

NSApplication* NSApplication::sharedApplication() {
    return sharedApplicationOfClass<NSApplication>();
}

NSApplication* NSApplication::sharedApplicationMadeBy(NSApplication* (*make)()) {
    static std::once_flag made;
    std::call_once(made, [make] { NSApp = make(); });
    return NSApp;
}

void NSApplication::setMainMenu(NSMenu* menu) {
    mMainMenu = Ref<NSMenu>::retain(menu);
}

void NSApplication::setDelegate(NSApplicationDelegate* delegate) {
    mDelegate.store(delegate);
}

void NSApplication::finishLaunching() {
    if (mHasFinishedLaunching.exchange(true)) {
        return;
    }
    if (NSApplicationDelegate* handler = delegate()) {
        handler->applicationWillFinishLaunching(nullptr);
    }
    if (NSApplicationDelegate* handler = delegate()) {
        handler->applicationDidFinishLaunching(nullptr);
    }
}

void NSApplication::run() {
    finishLaunching();
    mIsRunning.store(true);
    struct NotRunning {
        std::atomic<bool>& isRunning;
        ~NotRunning() { isRunning.store(false); }
    } notRunning{mIsRunning};
    NSRunLoop::mainRunLoop()->run();
}

void NSApplication::stop(NSObject*) {
    NSRunLoop::mainRunLoop()->stop();
}

void NSApplication::terminate(NSObject*) {
    NSApplicationDelegate* handler = delegate();
    if (handler != nullptr && handler->applicationShouldTerminate(this) != NSTerminateNow) {
        return;
    }
    if (handler != nullptr) {
        handler->applicationWillTerminate(nullptr);
    }
    applicationRecord().terminateProcess();
}

void NSApplication::activateIgnoringOtherApps(bool flag) {
    applicationRecord().recordActivation(flag);
}

bool NSApplication::setActivationPolicy(NSApplicationActivationPolicy policy) {
    mActivationPolicy.store(policy);
    return true;
}

void NSApplication::hide(NSObject*) {
    if (mIsHidden.load()) {
        return;
    }
    if (NSApplicationDelegate* handler = delegate()) {
        handler->applicationWillHide(nullptr);
    }
    mIsHidden.store(true);
}

void NSApplication::unhideAllApplications(NSObject*) {
    if (!mIsHidden.exchange(false)) {
        return;
    }
    if (NSApplicationDelegate* handler = delegate()) {
        handler->applicationDidUnhide(nullptr);
    }
}

void NSApplication::hideOtherApplications(NSObject*) {
    applicationRecord().recordOthersHidden();
}

NSArray* NSApplication::windows() const {
    return applicationRecord().windows();
}

NSArray* NSApplication::orderedWindows() const {
    return applicationRecord().orderedWindows();
}

bool NSApplication::restoreWindowWithIdentifier(NSString*, NSCoder*,
                                                NSWindowRestorationCompletionHandler completionHandler) {
    completionHandler(nullptr, nullptr);
    return true;
}

NSWindow* NSApplication::windowWithWindowNumber(NSInteger windowNumber) const {
    return applicationRecord().windowWithNumber(windowNumber);
}

NSEvent* NSApplication::currentEvent() const {
    return inputRecord().currentEvent();
}

void NSApplication::postEvent(NSEvent* event, bool atStart) {
    inputRecord().postEvent(event, atStart);
}

NSEvent* NSApplication::nextEventMatchingMask(NSEventMask mask, NSDate*, NSString*, bool dequeue) {
    return inputRecord().nextEvent(mask, dequeue);
}

void NSApplication::sendAction(const char* action, NSObject* sender) {
    struct Action {
        const char* selector;
        void (NSApplication::*method)(NSObject*);
    };
    static constexpr Action ACTIONS[] = {
            {"hide:", &NSApplication::hide},
            {"hideOtherApplications:", &NSApplication::hideOtherApplications},
            {"unhideAllApplications:", &NSApplication::unhideAllApplications},
            {"terminate:", &NSApplication::terminate},
            {"stop:", &NSApplication::stop},
    };
    for (const Action& known : ACTIONS) {
        if (std::strcmp(known.selector, action) == 0) {
            (this->*known.method)(sender);
            return;
        }
    }
    throw Exception(NSInvalidArgumentException, std::string("unrecognized selector ") + action);
}

void NSApplication::openFiles(NSArray* paths) {
    NSApplicationDelegate* handler = delegate();
    if (handler == nullptr) {
        return;
    }
    if (paths->count() == 1) {
        handler->applicationOpenFile(this, static_cast<NSString*>(paths->firstObject()));
    } else {
        handler->applicationOpenFiles(this, paths);
    }
}

}  // namespace ns
