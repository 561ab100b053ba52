// The splash panel: made when launching finishes, centred, floating and
// transparent around its image, and gone once it is hidden.

#include <gtest/gtest.h>
#include <standin/CoreGraphicsControl.h>

#include <array>

#include "CursorImages.h"
#include "HXDisplay.h"
#include "Screens.h"
#include "env/TemporaryDirectory.h"

namespace {

using ns::Ref;
using Rect = std::array<CGFloat, 4>;

Rect valuesOf(NSRect rect) {
    return {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
}

class SplashScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        windowing_test::attach({windowing_test::screen(7, CGRectMake(0, 0, 1440, 900), 1)});
        mDisplay = Ref<HXDisplay>::adopt(HXDisplay::initSharedDisplay(NSSTR("Test Panel")));
    }

    void TearDown() override {
        mDisplay = nullptr;
        standin::coregraphics::removeAllScreens();
    }

    static bool isListed(ns::NSWindow* window) {
        return NSApp->windowWithWindowNumber(window->windowNumber()) == window;
    }

    ns::NSAutoreleasePool mPool;
    Ref<HXDisplay> mDisplay;
};

TEST_F(SplashScreenTest, ThePanelShowsTheImageCentredAboveOrdinaryWindows) {
    harlix::testing::TemporaryDirectory directory;
    auto image = Ref<ns::NSImage>::adopt(
            ns::NSImage::alloc()->initWithContentsOfFile(ns::NSString::stringWithUTF8String(
                    windowing_test::writePng(directory.path() + "/splash.png", 30, 20).c_str())));
    mDisplay->showSplashScreen(image.get());

    mDisplay->applicationWillFinishLaunching(nullptr);

    EXPECT_EQ(NSApp->activationPolicy(), ns::NSApplicationActivationPolicyRegular);
    ns::NSPanel* panel = mDisplay->splashWindow();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(NSApp->orderedWindows()->objectAtIndex(0), panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(valuesOf(panel->frame()), (Rect{705, 440, 30, 20}));
    EXPECT_EQ(panel->styleMask(), ns::NSWindowStyleMaskBorderless);
    EXPECT_EQ(panel->level(), ns::NSFloatingWindowLevel);
    EXPECT_FALSE(panel->isReleasedWhenClosed()) << "the display holds it";
    EXPECT_TRUE(panel->canHide());
    EXPECT_FALSE(panel->isMovable());
    EXPECT_TRUE(panel->hasShadow());
    EXPECT_FALSE(panel->isOpaque());
    EXPECT_EQ(panel->backgroundColor(), ns::NSColor::clearColor());

    ns::NSArray* views = panel->contentView()->subviews();
    ASSERT_EQ(views->count(), 1u);
    auto* imageView = dynamic_cast<ns::NSImageView*>(views->objectAtIndex(0));
    ASSERT_NE(imageView, nullptr);
    EXPECT_EQ(imageView->image(), image.get());
    EXPECT_EQ(valuesOf(imageView->frame()), (Rect{0, 0, 30, 20}));
    EXPECT_EQ(valuesOf(imageView->bounds()), (Rect{0, 0, 30, 20}));
    EXPECT_FALSE(imageView->needsDisplay());
}

TEST_F(SplashScreenTest, WithoutAnImageThePanelIsEmptyUntilHidden) {
    mDisplay->applicationWillFinishLaunching(nullptr);
    ns::NSPanel* panel = mDisplay->splashWindow();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(valuesOf(panel->frame()), (Rect{705 + 15, 440 + 10, 0, 0}));
    EXPECT_TRUE(isListed(panel));

    // The display lets go of the panel when it hides it.
    const auto panelRef = Ref<ns::NSObject>::retain(panel);
    EXPECT_EQ(panel->retainCount(), 2u);
    mDisplay->hideSplashScreen();
    EXPECT_EQ(mDisplay->splashWindow(), nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->retainCount(), 1u);

    mDisplay->hideSplashScreen();
    EXPECT_EQ(panel->retainCount(), 1u) << "hiding again closes nothing";
}

TEST_F(SplashScreenTest, APanelClosedFromElsewhereStaysUntilTheDisplayHidesIt) {
    mDisplay->applicationWillFinishLaunching(nullptr);
    ns::NSPanel* panel = mDisplay->splashWindow();
    ASSERT_NE(panel, nullptr);
    const NSInteger number = panel->windowNumber();

    panel->close();

    EXPECT_EQ(NSApp->windowWithWindowNumber(number), panel) << "the display still holds it";
    EXPECT_EQ(mDisplay->splashWindow(), panel);
    mDisplay->hideSplashScreen();
    EXPECT_EQ(NSApp->windowWithWindowNumber(number), nullptr) << "gone with the hiding";
}

}  // namespace
