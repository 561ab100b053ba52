// Windows made, moved and sized through the natives of the Java window
// handles, on a primary screen of scale 2 (1440 x 900 points, 2880 x 1800
// pixels) with a screen of scale 1 to its right (1920 x 1080, at global
// pixels x 2880, y 720 in Java's space, top-left origin).

#include <gtest/gtest.h>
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

namespace {

using harlix::testing::jniEnv;
using ns::Ref;
using windowing_test::JavaHandle;

constexpr CGDirectDisplayID PRIMARY = 1;
constexpr CGDirectDisplayID SECOND = 2;
using Calls = std::vector<std::string>;

class WindowJniTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDisplay = Ref<HXDisplay>::adopt(HXDisplay::initSharedDisplay(NSSTR("Test Panel")));
        windowing_test::attach({windowing_test::screen(PRIMARY, CGRectMake(0, 0, 1440, 900), 2),
                                windowing_test::screen(SECOND, CGRectMake(1440, 0, 1920, 1080), 1)});
    }
    void TearDown() override {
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

    jlong createTitled(const JavaHandle& handle, jlong owner, jint x, jint y, jint width, jint height,
                       bool customTitlebar = false, jlong view = newView()) {
        const jlong window = Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_create(
                mEnv, handle.object(), owner, x, y, width, height, view, customTitlebar);
        mWindows.push_back(window);
        return window;
    }

    static HXWindow* windowOf(jlong window) {
        return dynamic_cast<HXWindow*>(NSApp->windowWithWindowNumber(static_cast<NSInteger>(window)));
    }

    JNIEnv* mEnv = jniEnv();
    ns::NSAutoreleasePool mPool;
    Ref<HXDisplay> mDisplay;
    std::vector<jlong> mWindows;
};

void expectFrame(HXWindow* window, NSRect expected) {
    const NSRect frame = window->frame();
    EXPECT_EQ(frame.origin.x, expected.origin.x);
    EXPECT_EQ(frame.origin.y, expected.origin.y);
    EXPECT_EQ(frame.size.width, expected.size.width);
    EXPECT_EQ(frame.size.height, expected.size.height);
}

TEST_F(WindowJniTest, ATitledWindowIsPlacedInPointsAndTellsJavaItsScreen) {
    JavaHandle handle("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
    const jlong window = createTitled(handle, 0, 0, 0, 800, 600);

    // 800 x 600 pixels at the top-left corner of the scale-2 primary, 900 points high.
    expectFrame(windowOf(window), NSMakeRect(0, 600, 400, 300));
    EXPECT_EQ(handle.takeCalls(), (Calls{"handleWindowActivatedEvent", "handleInitScreenParameters 1 2.0"}));
}

TEST_F(WindowJniTest, MoveToAScreenOfAnotherScaleThenResizeKeepsTheTopLeftCorner) {
    JavaHandle handle("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
    const jlong window = createTitled(handle, 0, 0, 0, 800, 600);
    handle.takeCalls();

    // The frame's top-left corner 100 pixels right of and 50 below the second
    // screen's: its frame of 300 points is 300 pixels high there.
    Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_move(mEnv, nullptr, window, 2980, 770);
    Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_resize(mEnv, nullptr, window, 800, 400);
    EXPECT_EQ(handle.takeCalls(), Calls{}) << "handed to the main thread";
    standin::foundation::runMainLoopUntilIdle();

    expectFrame(windowOf(window), NSMakeRect(1540, 630, 800, 400));
    EXPECT_EQ(handle.takeCalls(),
              (Calls{"handleWindowMovedEvent 2980 770",
                     "handleScalingFactorChangedEvent 2 2980 770 400 300 1.0",
                     // the content grows upwards from its bottom edge before the corner goes back
                     "handleWindowMovedEvent 2980 670", "handleWindowResizedEvent 800 400",
                     "handleWindowMovedEvent 2980 770"}));
}

TEST_F(WindowJniTest, BoundsInGlobalPixelsConvertWithTheScreenThatHoldsThem) {
    JavaHandle handle("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
    const jlong window = createTitled(handle, 0, 2980, 770, 400, 300);
    expectFrame(windowOf(window), NSMakeRect(1540, 730, 400, 300));
    handle.takeCalls();

    Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_setBounds(mEnv, nullptr, window, 100, 200, 400,
                                                                       300);
    standin::foundation::runMainLoopUntilIdle();

    expectFrame(windowOf(window), NSMakeRect(50, 650, 200, 150));
    EXPECT_EQ(handle.takeCalls(), (Calls{"handleWindowMovedEvent 100 200", "handleWindowMovedEvent 100 200",
                                         "handleWindowResizedEvent 400 300",
                                         "handleScalingFactorChangedEvent 1 100 200 400 300 2.0"}));
}

TEST_F(WindowJniTest, SizeHintsAreBackingPixelsAndNegativeMeansNoLimit) {
    JavaHandle handle("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
    const jlong window = createTitled(handle, 0, 0, 0, 800, 600);

    Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_setSizeHints(mEnv, nullptr, window, 200,
                                                                                100, -1, -2);

    EXPECT_EQ(windowOf(window)->contentMinSize().width, 100);
    EXPECT_EQ(windowOf(window)->contentMinSize().height, 50);
    EXPECT_GT(windowOf(window)->contentMaxSize().width, 9e18);
    EXPECT_GT(windowOf(window)->contentMaxSize().height, 9e18);
}

TEST_F(WindowJniTest, EachKindOfWindowHasItsStyleLevelAndBehaviour) {
    JavaHandle owner("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
    JavaHandle owned("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
    JavaHandle popup("com/harlix/mac_windowing_system/CocoaPopupWindowHandle");
    const jlong ownerWindow = createTitled(owner, 0, 0, 0, 800, 600);
    const jlong ownedWindow = createTitled(owned, ownerWindow, 0, 0, 200, 100, true);
    const jlong popupWindow = Java_com_harlix_mac_1windowing_1system_CocoaPopupWindowHandle_create(
            mEnv, popup.object(), 2980, 770, 300, 200, newView());
    mWindows.push_back(popupWindow);

    struct Expected {
        jlong window;
        ns::NSWindowStyleMask style;
        ns::NSWindowLevel level;
        ns::NSWindowCollectionBehavior behaviour;
        bool opaque;
        bool canBecomeKey;
    };
    for (const Expected& expected :
         {Expected{ownerWindow, 0x800F, 0, 128, true, true}, Expected{ownedWindow, 0xE, 3, 256, true, true},
          Expected{popupWindow, 0, 101, 256, false, false}}) {
        HXWindow* window = windowOf(expected.window);
        EXPECT_EQ(window->styleMask(), expected.style);
        EXPECT_EQ(window->level(), expected.level);
        EXPECT_EQ(window->collectionBehavior(), expected.behaviour);
        EXPECT_EQ(window->isOpaque(), expected.opaque);
        EXPECT_EQ(window->canBecomeKeyWindow(), expected.canBecomeKey);
    }
    // The popup sits where it was asked, on the second screen, in absolute
    // points: set after the screen-relative start.
    expectFrame(windowOf(popupWindow), NSMakeRect(1540, 830, 300, 200));
    EXPECT_EQ(popup.takeCalls(),
              (Calls{"handleWindowMovedEvent 2980 770", "handleInitScreenParameters 2 1.0"}));
}

TEST_F(WindowJniTest, MiniaturizingHidesTheWindowsOwnedThroughAChainAndRestoringShowsThem) {
    JavaHandle top("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
    JavaHandle child("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
    JavaHandle grandchild("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
    const jlong topWindow = createTitled(top, 0, 0, 0, 800, 600);
    const jlong childWindow = createTitled(child, topWindow, 0, 0, 200, 100);
    const jlong grandchildWindow = createTitled(grandchild, childWindow, 0, 0, 100, 100);
    for (jlong window : {topWindow, childWindow, grandchildWindow}) {
        Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_show(mEnv, nullptr, window);
    }
    EXPECT_EQ(windowOf(childWindow)->ownedWindows(), nullptr);
    top.takeCalls();

    Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_miniaturize(mEnv, nullptr, topWindow);
    EXPECT_TRUE(Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_isMiniaturized(mEnv, nullptr,
                                                                                              topWindow));
    EXPECT_FALSE(windowOf(childWindow)->isVisible());
    EXPECT_FALSE(windowOf(grandchildWindow)->isVisible());

    Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_deminiaturize(mEnv, nullptr, topWindow);
    EXPECT_TRUE(windowOf(childWindow)->isVisible());
    EXPECT_TRUE(windowOf(grandchildWindow)->isVisible());
    EXPECT_EQ(top.takeCalls(),
              (Calls{"handleWindowDidMiniaturizeEvent", "handleWindowDidDeminiaturizeEvent"}));
}

TEST_F(WindowJniTest, TheCloseButtonOnlyAsksJava) {
    JavaHandle handle("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
    const jlong window = createTitled(handle, 0, 0, 0, 800, 600);
    handle.takeCalls();

    windowOf(window)->performClose(nullptr);

    ASSERT_NE(windowOf(window), nullptr);
    EXPECT_EQ(handle.takeCalls(), Calls{"handleWindowCloseRequestEvent"});
}

TEST_F(WindowJniTest, AfterDisposeNothingReachesJavaAndTheWindowGoesWithItsView) {
    JavaHandle handle("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
    const jlong view = newView();
    const auto kept = Ref<ns::NSView>::retain(reinterpret_cast<ns::NSView*>(view));
    const jlong window = createTitled(handle, 0, 0, 0, 800, 600, false, view);
    mWindows.clear();
    handle.takeCalls();

    Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_dispose(mEnv, nullptr, window);
    windowOf(window)->setFrame(NSMakeRect(10, 10, 100, 100), false);
    standin::foundation::runMainLoopUntilIdle();

    EXPECT_EQ(handle.takeCalls(), Calls{});
    EXPECT_EQ(windowOf(window), nullptr);
    EXPECT_EQ(kept->retainCount(), 1U);
    // A number that names no window does nothing.
    Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_move(mEnv, nullptr, window, 0, 0);
    standin::foundation::runMainLoopUntilIdle();
    EXPECT_FALSE(
            Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_isZoomed(mEnv, nullptr, window));
}

}  // namespace
