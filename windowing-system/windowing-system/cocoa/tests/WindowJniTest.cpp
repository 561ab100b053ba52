// Windows made, moved and sized through the natives of the Java window
// handles.

#include <standin/AppKitControl.h>

#include "JavaDisplay.h"
#include "WindowJniFixture.h"

namespace {

using namespace windowing_test;

class WindowJniTest : public WindowJniFixture {};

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

TEST_F(WindowJniTest, AMoveConvertsTheCornerThroughTheScreenUnderItWhereverTheBottomEdgeEnds) {
    JavaHandle handle("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
    // 400 x 300 points on the scale-2 primary.
    const jlong window = createTitled(handle, 0, 0, 0, 800, 600);
    handle.takeCalls();

    // The corner 100 pixels above the second screen's bottom edge: the
    // window's 300 pixels at scale 1 reach 200 below it, off every screen.
    Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_move(mEnv, nullptr, window, 2980, 1700);
    standin::foundation::runMainLoopUntilIdle();

    expectFrame(windowOf(window), NSMakeRect(1540, -200, 400, 300));
    EXPECT_EQ(handle.takeCalls(), (Calls{"handleWindowMovedEvent 2980 1700",
                                         "handleScalingFactorChangedEvent 2 2980 1700 400 300 1.0"}));
}

TEST_F(WindowJniTest, AMoveToACornerOnNoScreenConvertsItThroughTheWindowsScreenAndKeepsTheTopOnIt) {
    JavaHandle handle("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
    // Frame (1540, 730, 400, 300) in points on the second screen, of scale 1.
    const jlong window = createTitled(handle, 0, 2980, 770, 400, 300);
    handle.takeCalls();

    // 120 pixels above the second screen's top edge (720), right of the
    // primary: no screen there. Through the second screen the corner is at
    // (1440 + 120, 1800 - 600) points, the top above the screen's 1080, so
    // the frame comes down until its top is the screen's.
    Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_move(mEnv, nullptr, window, 3000, 600);
    standin::foundation::runMainLoopUntilIdle();

    expectFrame(windowOf(window), NSMakeRect(1560, 780, 400, 300));
    EXPECT_EQ(handle.takeCalls(), Calls{"handleWindowMovedEvent 3000 720"});
}

struct ScreenChange {
    const char* name;
    void (*changeScreens)();
    Calls expected;
};

class WindowScreenChangeTest : public WindowJniFixture, public ::testing::WithParamInterface<ScreenChange> {};

TEST_P(WindowScreenChangeTest, WhenTheScreensChangeEveryWindowTellsJavaItsGeometryInTheNewPixels) {
    JavaDisplay display;
    JavaHandle handle("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
    // Frame (1540, 730, 400, 300) in points on the second screen, of scale 1.
    createTitled(handle, 0, 2980, 770, 400, 300);
    handle.takeCalls();
    mDisplay->setJavaDisplay(display.wrapper());
    EXPECT_EQ(handle.takeCalls(),
              (Calls{"handleWindowMovedEvent 2980 770", "handleWindowResizedEvent 400 300"}))
            << "the screens are reported when Java attaches";

    GetParam().changeScreens();
    standin::appkit::postScreenParametersChanged();

    EXPECT_EQ(handle.takeCalls(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
        Screens, WindowScreenChangeTest,
        ::testing::Values(
                // 3840 x 2160 pixels, its left edge still at 2880, its bottom
                // edge now 1800 - 2160 = -360 in Java's space.
                ScreenChange{"SecondScreenGoesToScale2",
                             [] {
                                 standin::coregraphics::addScreen(
                                         screen(SECOND, CGRectMake(1440, 0, 1920, 1080), 2));
                             },
                             {"handleWindowMovedEvent 3080 -260", "handleWindowResizedEvent 800 600"}},
                // The primary now 1440 x 900 pixels: the second screen's
                // left edge at 1440, the window's top 900 - (730 + 300) =
                // -130 in Java's space, its size as it was.
                ScreenChange{"PrimaryGoesToScale1",
                             [] {
                                 standin::coregraphics::addScreen(
                                         screen(PRIMARY, CGRectMake(0, 0, 1440, 900), 1));
                             },
                             {"handleWindowMovedEvent 1540 -130", "handleWindowResizedEvent 400 300"}},
                // Off every screen the window has no pixels to tell, and Java
                // keeps its last geometry rather than hearing of 0 x 0.
                ScreenChange{"SecondScreenRemoved", [] { standin::coregraphics::removeScreen(SECOND); }, {}}),
        [](const ::testing::TestParamInfo<ScreenChange>& info) { return std::string(info.param.name); });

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
    const auto kept = ns::Ref<ns::NSView>::retain(reinterpret_cast<ns::NSView*>(view));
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

TEST_F(WindowJniTest, AWindowOffEveryScreenHasNoneYetResizesAndMovesThroughThePrimaryAndTheTarget) {
    JavaHandle handle("com/harlix/mac_windowing_system/CocoaTitledWindowHandle");
    // Far below and right of every screen: no screen, points as the pixels.
    const jlong window = createTitled(handle, 0, 100000, 100000, 800, 600);
    expectFrame(windowOf(window), NSMakeRect(100000, -98800, 800, 600));
    EXPECT_EQ(handle.takeCalls(), (Calls{"handleWindowActivatedEvent", "handleInitScreenParameters 0 0.0"}));

    // Without a screen of its own the window takes the primary's scale 2.
    Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_resize(mEnv, nullptr, window, 400, 200);
    standin::foundation::runMainLoopUntilIdle();
    expectFrame(windowOf(window), NSMakeRect(100000, -98300, 200, 100));
    handle.takeCalls();

    // The target, 100 pixels from the primary's top-left corner, is 2 pixels a point.
    Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_move(mEnv, nullptr, window, 100, 100);
    standin::foundation::runMainLoopUntilIdle();
    expectFrame(windowOf(window), NSMakeRect(50, 750, 200, 100));
    EXPECT_EQ(handle.takeCalls(), (Calls{"handleWindowMovedEvent 100 100",
                                         "handleScalingFactorChangedEvent 1 100 100 400 200 2.0"}));
}

}  // namespace
