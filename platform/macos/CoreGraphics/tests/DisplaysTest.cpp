// The CoreGraphics stand-in's displays and cursor, and its control side.

#include <CoreGraphics/CoreGraphics.h>
#include <gtest/gtest.h>
#include <standin/CoreGraphicsControl.h>

#include <vector>

namespace {

using standin::coregraphics::Screen;

Screen screenOf(CGDirectDisplayID id, double x, double width, double millimetres) {
    Screen screen;
    screen.displayId = id;
    screen.frame = CGRectMake(x, 0, width, 900);
    screen.visibleFrame = screen.frame;
    screen.physicalSize = CGSizeMake(millimetres, millimetres / 2);
    return screen;
}

std::vector<CGDirectDisplayID> activeDisplays(uint32_t room) {
    std::vector<CGDirectDisplayID> ids(room);
    uint32_t count = 0;
    EXPECT_EQ(CGGetActiveDisplayList(room, ids.data(), &count), kCGErrorSuccess);
    ids.resize(count);
    return ids;
}

class DisplaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::coregraphics::removeAllScreens();
        standin::coregraphics::resetCursor();
        standin::coregraphics::addScreen(screenOf(5, 0, 1440, 300));
        standin::coregraphics::addScreen(screenOf(9, 1440, 1920, 500));
        standin::coregraphics::addScreen(screenOf(7, -1920, 1920, 400));
    }
    void TearDown() override { standin::coregraphics::removeAllScreens(); }
};

TEST_F(DisplaysTest, ActiveDisplaysComeInListOrderUpToTheRoomGiven) {
    EXPECT_EQ(activeDisplays(8), (std::vector<CGDirectDisplayID>{5, 9, 7}));
    EXPECT_EQ(activeDisplays(2), (std::vector<CGDirectDisplayID>{5, 9}));

    uint32_t count = 0;
    EXPECT_EQ(CGGetActiveDisplayList(0, nullptr, &count), kCGErrorSuccess);
    EXPECT_EQ(count, 3u);
}

TEST_F(DisplaysTest, TheMainDisplayIsTheFirst) {
    EXPECT_EQ(CGMainDisplayID(), 5u);
    EXPECT_EQ(CGDisplayPrimaryDisplay(9), 9u);

    standin::coregraphics::removeAllScreens();
    EXPECT_EQ(CGMainDisplayID(), static_cast<CGDirectDisplayID>(kCGNullDirectDisplay));
}

TEST_F(DisplaysTest, ScreenSizeIsTheDisplaysOrZero) {
    const CGSize size = CGDisplayScreenSize(9);
    EXPECT_EQ(size.width, 500);
    EXPECT_EQ(size.height, 250);

    const CGSize unknown = CGDisplayScreenSize(77);
    EXPECT_EQ(unknown.width, 0);
    EXPECT_EQ(unknown.height, 0);
}

TEST_F(DisplaysTest, OrderCanBeChangedAndScreensReplacedOrRemoved) {
    standin::coregraphics::setScreenOrder({7, 5});
    EXPECT_EQ(activeDisplays(8), (std::vector<CGDirectDisplayID>{7, 5, 9}));

    standin::coregraphics::addScreen(screenOf(5, 0, 1440, 600));
    EXPECT_EQ(activeDisplays(8), (std::vector<CGDirectDisplayID>{7, 5, 9}));
    EXPECT_EQ(CGDisplayScreenSize(5).width, 600);

    standin::coregraphics::removeScreen(7);
    standin::coregraphics::removeScreen(77);
    EXPECT_EQ(activeDisplays(8), (std::vector<CGDirectDisplayID>{5, 9}));
}

TEST_F(DisplaysTest, WarpsAreRecordedWithTheMouseAssociation) {
    EXPECT_EQ(CGAssociateMouseAndMouseCursorPosition(false), kCGErrorSuccess);
    EXPECT_EQ(CGDisplayMoveCursorToPoint(5, CGPointMake(10.5, 20)), kCGErrorSuccess);
    EXPECT_EQ(CGAssociateMouseAndMouseCursorPosition(true), kCGErrorSuccess);
    EXPECT_EQ(CGDisplayMoveCursorToPoint(9, CGPointMake(1, 2)), kCGErrorSuccess);

    const auto warps = standin::coregraphics::cursorWarps();
    ASSERT_EQ(warps.size(), 2u);
    EXPECT_EQ(warps[0].display, 5u);
    EXPECT_EQ(warps[0].point.x, 10.5);
    EXPECT_EQ(warps[0].point.y, 20);
    EXPECT_FALSE(warps[0].mouseAssociated);
    EXPECT_EQ(warps[1].display, 9u);
    EXPECT_TRUE(warps[1].mouseAssociated);
    EXPECT_TRUE(standin::coregraphics::isMouseAssociatedWithCursor());
}

TEST_F(DisplaysTest, AWarpToADisplayThatDoesNotExistFails) {
    EXPECT_EQ(CGDisplayMoveCursorToPoint(77, CGPointMake(1, 2)), kCGErrorIllegalArgument);
    EXPECT_TRUE(standin::coregraphics::cursorWarps().empty());
}

TEST_F(DisplaysTest, TheCursorShowsWhenEveryHideIsMatched) {
    EXPECT_TRUE(CGCursorIsVisible());
    CGDisplayHideCursor(5);
    CGDisplayHideCursor(5);
    CGDisplayShowCursor(5);
    EXPECT_FALSE(CGCursorIsVisible());
    CGDisplayShowCursor(5);
    EXPECT_TRUE(CGCursorIsVisible());
    CGDisplayShowCursor(5);
    EXPECT_TRUE(CGCursorIsVisible());
    CGDisplayHideCursor(5);
    EXPECT_FALSE(CGCursorIsVisible());
}

}  // namespace
