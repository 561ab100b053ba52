#include "HXDisplay.h"

#include <JavaNativeFoundation/JNFThread.h>

#include "ApplicationMenu.h"
#include "CocoaDisplayJava.h"
#include "HXPasteboard.h"
#include "HXScreen.h"
#include "HXWindow.h"
#include "ScreenReport.h"

using ns::NSArray;
using ns::NSString;
using ns::Ref;

namespace {

// The main thread's environment, kept for the process.
JNIEnv* mainThreadEnv = nullptr;

constexpr double PASTEBOARD_POLL_INTERVAL = 0.25;
constexpr double PASTEBOARD_POLL_TOLERANCE = 0.125;

}  // namespace

HXDisplay* HXDisplay::initSharedDisplay(NSString* name) {
    HXSharedApplication = HXApplication::sharedApplication();
    auto* display = new HXDisplay();
    HXSharedApplication->setDelegate(display);
    installApplicationMenu(HXSharedApplication, name);
    return display;
}

HXDisplay* HXDisplay::sharedDisplay() {
    return NSApp == nullptr ? nullptr : dynamic_cast<HXDisplay*>(NSApp->delegate());
}

HXDisplay::~HXDisplay() {
    hideSplashScreen();
    removeObservers();
    stopPasteboardPoll();
    if (NSApp != nullptr && NSApp->delegate() == this) {
        NSApp->setDelegate(nullptr);
    }
    HXSharedApplication = nullptr;
}

void HXDisplay::setupDisplayWithJavaDisplay(ns::JNFJObjectWrapper* javaDisplay) {
    HXDisplay* display = sharedDisplay();
    if (display == nullptr) {
        // Made for the process: nothing frees the application's delegate.
        display = initSharedDisplay(APP_NAME);
    }
    display->setJavaDisplay(javaDisplay);
    if (!NSApp->isRunning()) {
        display->runOnMainThread();
    }
}

JNIEnv* HXDisplay::javaEnv() {
    if (mainThreadEnv == nullptr) {
        JNFThreadContext context = JNFThreadDetachOnThreadDeath;
        mainThreadEnv = JNFObtainEnv(&context);
    }
    return mainThreadEnv;
}

void HXDisplay::runOnMainThread() {
    ns::NSAutoreleasePool pool;
    NSApp->run();
}

void HXDisplay::setJavaDisplay(ns::JNFJObjectWrapper* javaDisplay) {
    // A display attached again starts afresh: no observer or timer twice, and
    // the new Java display hears the family's activation and the clipboard's
    // content as the first one did.
    removeObservers();
    stopPasteboardPoll();
    mIsAnyHarlixAppActive = false;
    HXPasteboard::forgetPolledChangeCount();
    mJavaDisplay = Ref<ns::JNFJObjectWrapper>::retain(javaDisplay);
    applicationDidChangeScreenParameters(nullptr);
    registerPluginKeyNotifications();
    registerWorkspaceObservers();
    HXScreen::updateScreenPixelBounds();
    if (Ref<NSArray> files = std::exchange(mFilesToOpen, nullptr)) {
        for (ns::NSObject* file : *files) {
            reportFileToOpen(static_cast<NSString*>(file));
        }
    }
    startPasteboardPoll();
    NSApp->activateIgnoringOtherApps(false);
}

void HXDisplay::startPasteboardPoll() {
    // The timer holds the display unretained: the display invalidates it before it goes.
    ns::NSTimer* timer = ns::NSTimer::scheduledTimerWithTimeInterval(
            PASTEBOARD_POLL_INTERVAL, true, [this](ns::NSTimer*) { pollPasteboard(); });
    timer->setTolerance(PASTEBOARD_POLL_TOLERANCE);
    mPasteboardTimer = Ref<ns::NSTimer>::retain(timer);
}

void HXDisplay::stopPasteboardPoll() {
    if (Ref<ns::NSTimer> timer = std::exchange(mPasteboardTimer, nullptr)) {
        timer->invalidate();
    }
}

void HXDisplay::pollPasteboard() {
    if (mJavaDisplay) {
        HXPasteboard::pollGeneralPasteboard(javaEnv(), mJavaDisplay->jObject());
    }
}

jobject HXDisplay::javaWindowWithWindowNumber(NSInteger windowNumber) {
    if (!mJavaDisplay) {
        return nullptr;
    }
    return CocoaDisplayJava::getTopLevelWindowHandle(javaEnv(), mJavaDisplay->jObject(), windowNumber);
}

void HXDisplay::reportFileToOpen(NSString* path) {
    NSString* expanded = path->stringByExpandingTildeInPath();
    ns::NSFileManager* files = ns::NSFileManager::defaultManager();
    if (files->fileExistsAtPath(expanded) && files->isReadableFileAtPath(expanded)) {
        CocoaDisplayJava::handleOpenFileEvent(javaEnv(), mJavaDisplay->jObject(), expanded);
    }
}

bool HXDisplay::applicationOpenFile(ns::NSApplication*, NSString* file) {
    if (mJavaDisplay) {
        reportFileToOpen(file);
    } else {
        mFilesToOpen = Ref<NSArray>::retain(NSArray::arrayWithObjects({file}));
    }
    return true;
}

void HXDisplay::applicationOpenFiles(ns::NSApplication*, NSArray* files) {
    if (!mJavaDisplay) {
        mFilesToOpen = Ref<NSArray>::retain(files);
        return;
    }
    for (ns::NSObject* file : *files) {
        reportFileToOpen(static_cast<NSString*>(file));
    }
}

void HXDisplay::applicationDidChangeScreenParameters(ns::NSNotification*) {
    if (!mJavaDisplay) {
        return;
    }
    reportScreensToJava(javaEnv(), mJavaDisplay->jObject());
    // Java hears every window's geometry again, in the pixel space of the new
    // screens. A window left off every screen has no pixels there: Java keeps
    // what it last heard rather than a size of nothing.
    ns::NSAutoreleasePool pool;
    for (ns::NSObject* each : *NSApp->windows()) {
        if (auto* window = dynamic_cast<HXWindow*>(each); window != nullptr && window->screen() != nullptr) {
            window->windowDidResize(nullptr);
        }
    }
}

ns::NSApplicationTerminateReply HXDisplay::applicationShouldTerminate(ns::NSApplication*) {
    if (!mJavaDisplay) {
        return ns::NSTerminateNow;
    }
    // Java decides; the poll does not resume if it keeps running.
    stopPasteboardPoll();
    CocoaDisplayJava::handleApplicationTerminateEvent(javaEnv(), mJavaDisplay->jObject());
    return ns::NSTerminateCancel;
}

void HXDisplay::applicationWillHide(ns::NSNotification*) {
    if (mJavaDisplay) {
        CocoaDisplayJava::handleApplicationHideEvent(javaEnv(), mJavaDisplay->jObject());
    }
}

void HXDisplay::applicationDidUnhide(ns::NSNotification*) {
    if (mJavaDisplay) {
        CocoaDisplayJava::handleApplicationUnhideEvent(javaEnv(), mJavaDisplay->jObject());
    }
}

bool HXDisplay::applicationSupportsSecureRestorableState(ns::NSApplication*) {
    return true;
}
