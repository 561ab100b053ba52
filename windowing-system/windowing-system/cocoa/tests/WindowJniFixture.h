/*
 * Gives each test a shared display, two screens of different scale and helpers that create windows
 * through the natives. Windows are passed about as the numbers the natives return; windowOf turns
 * a number back into the object. The create helpers note each number so that TearDown can dispose
 * the windows before the display and the screens go.
 */
#pragma once

// Windows made through the natives of the Java window handles, on a primary
// screen of scale 2 (1440 x 900 points, 2880 x 1800 pixels) with a screen of
// scale 1 to its right (1920 x 1080, at global pixels x 2880, y 720 in Java's
// space, top-left origin).

#include <gtest/gtest.h>
#include <standin/CoreGraphicsControl.h>
#include <standin/FoundationControl.h>

#include <string>
#include <vector>

#include "HXDisplay.h"
#include "HXWindow.h"
#include "JavaHandle.h"
#include "Screens.h"
#include "com_harlix_mac_windowing_system_CocoaPopupWindowHandle.h"
#include "com_harlix_mac_windowing_system_CocoaTitledWindowHandle.h"
#include "com_harlix_mac_windowing_system_CocoaWindowHandle.h"

namespace windowing_test {

constexpr CGDirectDisplayID PRIMARY = 1;
constexpr CGDirectDisplayID SECOND = 2;
constexpr const char* TITLED_HANDLE = "com/harlix/mac_windowing_system/CocoaTitledWindowHandle";
constexpr const char* POPUP_HANDLE = "com/harlix/mac_windowing_system/CocoaPopupWindowHandle";
using Calls = std::vector<std::string>;

class WindowJniFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mDisplay = ns::Ref<HXDisplay>::adopt(HXDisplay::initSharedDisplay(NSSTR("Test Panel")));
        // Rectangles are in points with the origin at the bottom left. Both bottoms are at 0, so
        // in Java's pixels the second screen's top is 1800 - 1080 = 720.
        attach({screen(PRIMARY, CGRectMake(0, 0, 1440, 900), 2),
                screen(SECOND, CGRectMake(1440, 0, 1920, 1080), 1)});
    }
    void TearDown() override {
        // Work the test left queued runs while its windows still exist; the second run below lets
        // the disposals finish.
        standin::foundation::runMainLoopUntilIdle();
        for (jlong window : mWindows) {
            Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_dispose(mEnv, nullptr, window);
        }
        standin::foundation::runMainLoopUntilIdle();
        mDisplay = nullptr;
        standin::coregraphics::removeAllScreens();
    }

    // A content view as Java holds it: the one reference the window releases.
    static jlong newView() {
        return reinterpret_cast<jlong>(ns::NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 10, 10)));
    }

    // An owner of 0 means none. The default view is made anew at each call, so no two windows
    // release the same one.
    jlong createTitled(const JavaHandle& handle, jlong owner, jint x, jint y, jint width, jint height,
                       bool customTitlebar = false, jlong view = newView()) {
        const jlong window = Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_create(
                mEnv, handle.object(), owner, x, y, width, height, view, customTitlebar);
        mWindows.push_back(window);
        return window;
    }

    jlong createPopup(const JavaHandle& handle, jint x, jint y, jint width, jint height) {
        const jlong window = Java_com_harlix_mac_1windowing_1system_CocoaPopupWindowHandle_create(
                mEnv, handle.object(), x, y, width, height, newView());
        mWindows.push_back(window);
        return window;
    }

    static HXWindow* windowOf(jlong window) {
        // Null once the window is gone, as after a dispose and a run of the main loop.
        return dynamic_cast<HXWindow*>(NSApp->windowWithWindowNumber(static_cast<NSInteger>(window)));
    }

    JNIEnv* mEnv = harlix::testing::jniEnv();
    // Drained after TearDown, when the fixture is destroyed, so autoreleased objects outlive the
    // test body.
    ns::NSAutoreleasePool mPool;
    ns::Ref<HXDisplay> mDisplay;
    std::vector<jlong> mWindows;
};

// Compares exactly, in points from the bottom left: 800 x 600 pixels at the primary's top-left
// corner are (0, 600, 400, 300).
inline void expectFrame(ns::NSWindow* window, NSRect expected) {
    const NSRect frame = window->frame();
    EXPECT_EQ(frame.origin.x, expected.origin.x);
    EXPECT_EQ(frame.origin.y, expected.origin.y);
    EXPECT_EQ(frame.size.width, expected.size.width);
    EXPECT_EQ(frame.size.height, expected.size.height);
}

}  // namespace windowing_test
