// Screens in the global pixel space: each screen's pixel rectangle, the
// conversions between points and pixels, and which screen holds a rectangle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HXScreen.h"
#include "Screens.h"

namespace {

using windowing_test::attach;
using windowing_test::screen;
using windowing_test::screenAt;

constexpr CGRect PRIMARY = {{0, 0}, {1440, 900}};

void expectRect(const NSRect& actual, const NSRect& expected) {
    EXPECT_EQ(actual.origin.x, expected.origin.x);
    EXPECT_EQ(actual.origin.y, expected.origin.y);
    EXPECT_EQ(actual.size.width, expected.size.width);
    EXPECT_EQ(actual.size.height, expected.size.height);
}

struct Layout {
    const char* name;
    std::vector<standin::coregraphics::Screen> screens;
    std::vector<NSRect> pixelBounds;  // one per screen, in list order
};

class PixelBoundsTest : public ::testing::TestWithParam<Layout> {
protected:
    ns::NSAutoreleasePool mPool;
};

TEST_P(PixelBoundsTest, EachScreenStartsWhereTheScreensBeforeItEndInTheirPixels) {
    attach(GetParam().screens);

    for (std::size_t i = 0; i < GetParam().pixelBounds.size(); ++i) {
        SCOPED_TRACE("screen " + std::to_string(i));
        expectRect(HXScreen::pixelBounds(screenAt(i)), GetParam().pixelBounds[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Layouts, PixelBoundsTest,
        ::testing::Values(
                Layout{"OnePrimaryAtScale2", {screen(1, PRIMARY, 2)}, {NSMakeRect(0, 0, 2880, 1800)}},
                Layout{"RightOfThePrimaryAtScale1",
                       {screen(1, PRIMARY, 2), screen(2, CGRectMake(1440, 0, 1920, 1080), 1)},
                       {NSMakeRect(0, 0, 2880, 1800), NSMakeRect(2880, 0, 1920, 1080)}},
                Layout{"TwoToTheLeft",
                       {screen(1, PRIMARY, 2), screen(2, CGRectMake(-1920, 0, 1920, 1080), 1),
                        screen(3, CGRectMake(-3840, 0, 1920, 1080), 2)},
                       {NSMakeRect(0, 0, 2880, 1800), NSMakeRect(-1920, 0, 1920, 1080),
                        NSMakeRect(-5760, 0, 3840, 2160)}},
                Layout{"AboveThePrimary",
                       {screen(1, PRIMARY, 2), screen(2, CGRectMake(0, 900, 1920, 1080), 1)},
                       {NSMakeRect(0, 0, 2880, 1800), NSMakeRect(0, 1800, 1920, 1080)}},
                // A screen that starts inside another counts that one's
                // pixels up to its own start.
                Layout{"StartingInsideAnother",
                       {screen(1, PRIMARY, 2), screen(2, CGRectMake(720, 0, 1000, 900), 1)},
                       {NSMakeRect(0, 0, 2880, 1800), NSMakeRect(1440, 0, 1000, 900)}},
                Layout{"LeftScreensOverlapping",
                       {screen(1, PRIMARY, 1), screen(2, CGRectMake(-500, 0, 1000, 900), 1),
                        screen(3, CGRectMake(-300, 0, 300, 900), 2)},
                       {NSMakeRect(0, 0, 1440, 900), NSMakeRect(-900, 0, 1000, 900),
                        NSMakeRect(-600, 0, 600, 1800)}}),
        [](const auto& info) { return std::string(info.param.name); });

class ScreenTest : public ::testing::Test {
protected:
    // A scale-2 primary and a scale-1 screen to its right.
    void SetUp() override { attach({screen(1, PRIMARY, 2), screen(2, CGRectMake(1440, 0, 1920, 1080), 1)}); }
    void TearDown() override { standin::coregraphics::removeAllScreens(); }

    ns::NSAutoreleasePool mPool;
};

TEST_F(ScreenTest, PointsBecomePixelsOfTheScreenThatHoldsThem) {
    expectRect(HXScreen::convertRectToGlobalPixels(NSMakeRect(100, 50, 200, 100)),
               NSMakeRect(200, 100, 400, 200));
    expectRect(HXScreen::convertRectToGlobalPixels(NSMakeRect(1500, 100, 100, 100)),
               NSMakeRect(2940, 100, 100, 100));
}

TEST_F(ScreenTest, PixelsBecomePointsOfTheScreenThatHoldsThem) {
    expectRect(HXScreen::convertRectFromGlobalPixels(NSMakeRect(200, 100, 400, 200)),
               NSMakeRect(100, 50, 200, 100));
    expectRect(HXScreen::convertRectFromGlobalPixels(NSMakeRect(2940, 100, 100, 100)),
               NSMakeRect(1500, 100, 100, 100));
}

TEST_F(ScreenTest, ARectangleOnTwoScreensBelongsToTheOneWithMoreOfIt) {
    EXPECT_EQ(HXScreen::displayId(HXScreen::screenForFrameRect(NSMakeRect(1400, 0, 100, 100))), 2u);
    expectRect(HXScreen::convertRectToGlobalPixels(NSMakeRect(1400, 0, 100, 100)),
               NSMakeRect(2840, 0, 100, 100));
}

TEST_F(ScreenTest, ATieGoesToTheScreenListedFirst) {
    EXPECT_EQ(HXScreen::displayId(HXScreen::screenForFrameRect(NSMakeRect(1390, 0, 100, 100))), 1u);
    expectRect(HXScreen::convertRectToGlobalPixels(NSMakeRect(1390, 0, 100, 100)),
               NSMakeRect(2780, 0, 200, 200));
    EXPECT_EQ(HXScreen::displayId(HXScreen::screenForPixelRect(NSMakeRect(2830, 0, 100, 100))), 1u);
}

TEST_F(ScreenTest, ARectangleOnNoScreenStaysAsItIs) {
    EXPECT_EQ(HXScreen::screenForFrameRect(NSMakeRect(5000, 5000, 10, 10)), nullptr);
    EXPECT_EQ(HXScreen::screenForFrameRect(NSMakeRect(3360, 0, 10, 10)), nullptr)
            << "touching an edge is not on it";
    EXPECT_EQ(HXScreen::screenForPixelRect(NSMakeRect(-50, 0, 10, 10)), nullptr);
    expectRect(HXScreen::convertRectToGlobalPixels(NSMakeRect(5000, 5000, 10, 10)),
               NSMakeRect(5000, 5000, 10, 10));
    expectRect(HXScreen::convertRectFromGlobalPixels(NSMakeRect(-50, 0, 10, 10)), NSMakeRect(-50, 0, 10, 10));
}

TEST_F(ScreenTest, ScreenConversionsScaleByTheScreen) {
    ns::NSScreen* primary = screenAt(0);

    EXPECT_EQ(HXScreen::relativeScreenCoordsToPixels(primary, 12.5), 25);
    EXPECT_EQ(HXScreen::pixelsToRelativeScreenCoords(primary, 25), 12.5);
    expectRect(HXScreen::convertRectFromGlobalPixels(screenAt(1), NSMakeRect(0, 0, 10, 10)),
               NSMakeRect(-1440, 0, 10, 10));
}

TEST_F(ScreenTest, FlippingCountsFromTheTopInSinglePrecision) {
    expectRect(HXScreen::flippedRect(NSMakeRect(10, 100, 50, 20), NSMakeRect(0, 0, 2880, 1800)),
               NSMakeRect(10, 1680, 50, 20));
    const NSPoint point = HXScreen::flippedCoordinate(screenAt(1), NSMakePoint(1500, 80));
    EXPECT_EQ(point.x, 1500);
    EXPECT_EQ(point.y, 1000);
    EXPECT_EQ(HXScreen::flippedYCoordinate(0.0f, NSMakeRect(0, 16777216, 0, 3)), 16777220.0f);
}

TEST_F(ScreenTest, AScreenAttachedSinceTheLastUpdateHasAZeroRectangle) {
    standin::coregraphics::addScreen(screen(3, CGRectMake(-800, 0, 800, 600), 1));

    expectRect(HXScreen::pixelBounds(screenAt(2)), NSZeroRect);
    HXScreen::updateScreenPixelBounds();
    expectRect(HXScreen::pixelBounds(screenAt(2)), NSMakeRect(-800, 0, 800, 600));
}

TEST_F(ScreenTest, ThePrimaryScreenIsTheFirst) {
    EXPECT_EQ(HXScreen::primaryScreen(), screenAt(0));

    standin::coregraphics::removeAllScreens();
    EXPECT_EQ(HXScreen::primaryScreen(), nullptr);
}

TEST_F(ScreenTest, OnlyThePrimaryScreenHasTheMenuBar) {
    ns::Ref<ns::NSMenu> menu = ns::Ref<ns::NSMenu>::adopt(ns::NSMenu::alloc()->initWithTitle(NSSTR("")));
    ns::NSApplication::sharedApplication()->setMainMenu(menu.get());

    EXPECT_EQ(HXScreen::menubarHeight(screenAt(0)), 24);
    EXPECT_EQ(HXScreen::menubarHeight(screenAt(1)), 0);

    ns::NSApplication::sharedApplication()->setMainMenu(nullptr);
    EXPECT_EQ(HXScreen::menubarHeight(screenAt(0)), 0);
}

}  // namespace
