// The AppKit stand-in's screens, made from the CoreGraphics stand-in's.

#include <AppKit/AppKit.h>
#include <gtest/gtest.h>
#include <standin/CoreGraphicsControl.h>

namespace {

using standin::coregraphics::Screen;

Screen screenOf(CGDirectDisplayID id, CGRect frame, CGFloat scale) {
    Screen screen;
    screen.displayId = id;
    screen.frame = frame;
    screen.visibleFrame =
            CGRectMake(frame.origin.x, frame.origin.y + 40, frame.size.width, frame.size.height - 64);
    screen.backingScaleFactor = scale;
    screen.physicalSize = CGSizeMake(300, 200);
    return screen;
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::coregraphics::removeAllScreens();
        standin::coregraphics::addScreen(screenOf(69733378, CGRectMake(0, 0, 1440, 900), 2));
        standin::coregraphics::addScreen(screenOf(4, CGRectMake(1440, 0, 1920, 1080), 1));
    }
    void TearDown() override { standin::coregraphics::removeAllScreens(); }

    ns::NSAutoreleasePool mPool;
};

ns::NSScreen* screenAt(NSUInteger index) {
    return static_cast<ns::NSScreen*>(ns::NSScreen::screens()->objectAtIndex(index));
}

TEST_F(ScreenTest, ScreensComeWithThePrimaryFirst) {
    ASSERT_EQ(ns::NSScreen::screens()->count(), 2u);
    ns::NSScreen* primary = screenAt(0);

    EXPECT_EQ(primary->frame().size.width, 1440);
    EXPECT_EQ(primary->visibleFrame().origin.y, 40);
    EXPECT_EQ(primary->visibleFrame().size.height, 836);
    EXPECT_EQ(primary->backingScaleFactor(), 2);
    EXPECT_EQ(screenAt(1)->frame().origin.x, 1440);
    EXPECT_EQ(screenAt(1)->backingScaleFactor(), 1);
}

TEST_F(ScreenTest, TheDeviceDescriptionHoldsTheDisplayIdAsScreenNumber) {
    auto* number = dynamic_cast<ns::NSNumber*>(
            screenAt(0)->deviceDescription()->objectForKey(NSSTR("NSScreenNumber")));

    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->unsignedIntValue(), 69733378u);
}

TEST_F(ScreenTest, AnUnchangedScreenIsTheSameObjectAndAChangedOneANewOne) {
    ns::NSScreen* primary = screenAt(0);
    ns::NSScreen* second = screenAt(1);

    standin::coregraphics::addScreen(screenOf(4, CGRectMake(1440, 0, 1920, 1080), 2));

    EXPECT_EQ(screenAt(0), primary);
    EXPECT_NE(screenAt(1), second);
    EXPECT_EQ(screenAt(1)->backingScaleFactor(), 2);
    EXPECT_EQ(second->backingScaleFactor(), 1);
}

TEST_F(ScreenTest, TheListFollowsTheMachine) {
    standin::coregraphics::setScreenOrder({4});
    EXPECT_EQ(screenAt(0)->frame().origin.x, 1440);

    standin::coregraphics::removeAllScreens();
    EXPECT_EQ(ns::NSScreen::screens()->count(), 0u);
}

}  // namespace
