// The pointer and its cursor as Java's window handles set them.

#include <CoreGraphics/CoreGraphics.h>

#include "CursorImages.h"
#include "HXCursor.h"
#include "WindowJniFixture.h"
#include "env/TemporaryDirectory.h"

namespace {

using namespace windowing_test;
using harlix::testing::takePendingException;
using standin::coregraphics::CursorWarp;

// Checks the natives that move the pointer, choose its cursor and hide or show it, each called
// with the window number that Java holds. Tests make a window through the fixture, call a native,
// then compare the recorded warps, the window's own cursor and the application's current cursor.
// The cursor state is shared by the whole process, so SetUp resets it once the base fixture has
// its screens up.
class WindowCursorJniTest : public WindowJniFixture {
protected:
    void SetUp() override {
        WindowJniFixture::SetUp();
        standin::coregraphics::resetCursor();
    }

    void setStyle(jlong window, jint cursorId) {
        Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_setMouseCursorStyle(mEnv, nullptr, window,
                                                                                     cursorId);
    }
    void setVisible(jlong window, bool visible) {
        Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_setIsMouseCursorVisible(mEnv, nullptr,
                                                                                         window, visible);
    }
    void warp(jlong window, double x, double y) {
        Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_moveMouseCursorTo(mEnv, nullptr, window, x,
                                                                                   y);
    }
};

TEST_F(WindowCursorJniTest, AContentPixelBecomesAPointOfThePrimaryDisplay) {
    struct Case {
        const char* name;
        jint x, y, width, height;  // the window's content in global pixels
        double pixelX, pixelY;     // in content pixels
        CGPoint expected;          // points from the primary screen's top-left corner
    };
    // In the last row the pixel lies at global (2980 + 40, 770 + 60) = (3020, 830), which is 140
    // right of and 110 below the second screen's corner at (2880, 720). At scale 1 that gives x =
    // 1440 + 140 = 1580 and a height of 1080 - 110 = 970 points, so y = 900 - 970 = -70.
    const Case cases[] = {
            {"top-left corner, scale 2", 0, 0, 800, 600, 0, 0, CGPointMake(0, 0)},
            {"inside, scale 2", 0, 0, 800, 600, 200, 100, CGPointMake(100, 50)},
            // Content top at 1030 points, 130 above the primary's top edge.
            {"second screen, scale 1", 2980, 770, 400, 300, 40, 60, CGPointMake(1580, -70)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        JavaHandle handle(TITLED_HANDLE);
        const jlong window = createTitled(handle, 0, each.x, each.y, each.width, each.height);
        // Each case starts from a fresh cursor state, so the single warp expected below is its
        // own.
        standin::coregraphics::resetCursor();

        warp(window, each.pixelX, each.pixelY);

        const std::vector<CursorWarp> warps = standin::coregraphics::cursorWarps();
        ASSERT_EQ(warps.size(), 1U);
        // The primary is named even when the target lies on the second screen, which is why x may
        // pass 1440 and y may be negative.
        EXPECT_EQ(warps[0].display, PRIMARY);
        EXPECT_EQ(warps[0].point.x, each.expected.x);
        EXPECT_EQ(warps[0].point.y, each.expected.y);
        EXPECT_FALSE(warps[0].mouseAssociated) << "the warp makes no mouse movement";
        // The mouse is detached for the warp and attached again afterwards; left detached, the
        // pointer would no longer follow the mouse.
        EXPECT_TRUE(standin::coregraphics::isMouseAssociatedWithCursor());
    }
}

TEST_F(WindowCursorJniTest, AWindowThatIsGoneLeavesThePointerAlone) {
    JavaHandle handle(TITLED_HANDLE);
    const jlong window = createTitled(handle, 0, 0, 0, 800, 600);
    Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_dispose(mEnv, nullptr, window);
    // Dispose finishes on the main loop; until it has run, the number still finds the window.
    standin::foundation::runMainLoopUntilIdle();

    warp(window, 10, 10);
    warp(window + 1000, 10, 10);

    EXPECT_TRUE(standin::coregraphics::cursorWarps().empty());
    EXPECT_EQ(takePendingException(mEnv), "");
}

TEST_F(WindowCursorJniTest, TheWindowShowsTheCursorAndThePointerAsJavaAsks) {
    JavaHandle handle(TITLED_HANDLE);
    const jlong window = createTitled(handle, 0, 0, 0, 800, 600);
    EXPECT_EQ(windowOf(window)->currentMouseCursor(), ns::NSCursor::arrowCursor());
    EXPECT_TRUE(windowOf(window)->isMouseCursorVisible());

    setStyle(window, 1);
    EXPECT_EQ(windowOf(window)->currentMouseCursor(), ns::NSCursor::crosshairCursor());
    // The style must reach both the window's own record and the cursor on display.
    EXPECT_EQ(ns::NSCursor::currentCursor(), ns::NSCursor::crosshairCursor());

    setVisible(window, false);
    EXPECT_FALSE(CGCursorIsVisible());
    // A pointer hidden already is not hidden twice: one show brings it back.
    setVisible(window, false);
    setVisible(window, true);
    EXPECT_TRUE(CGCursorIsVisible());
    EXPECT_EQ(ns::NSCursor::currentCursor(), ns::NSCursor::crosshairCursor());
}

TEST_F(WindowCursorJniTest, AnUnknownCursorIdRaisesInJavaAndKeepsTheCursor) {
    JavaHandle handle(TITLED_HANDLE);
    const jlong window = createTitled(handle, 0, 0, 0, 800, 600);
    // The crosshair differs from the arrow a new window starts with, so a failed call that fell
    // back to the default would show.
    setStyle(window, 1);

    setStyle(window, 99);

    EXPECT_EQ(takePendingException(mEnv), "java.lang.RuntimeException");
    EXPECT_EQ(windowOf(window)->currentMouseCursor(), ns::NSCursor::crosshairCursor());
}

TEST_F(WindowCursorJniTest, TheWindowKeepsItsCursorWhenJavaRegistersAnotherUnderItsId) {
    harlix::testing::TemporaryDirectory folder;
    ns::NSString* image = ns::NSString::stringWithUTF8String(
            windowing_test::writePng(folder.path() + "/cursor.png", 8, 8).c_str());
    HXCursor::registerCursorWithId(3, image, 1, 1);
    ns::Ref<ns::NSCursor> shown;
    {
        // The inner pool drains the autoreleased reference at once; in the fixture's pool it would
        // last past the count at the end.
        ns::NSAutoreleasePool pool;
        shown = ns::Ref<ns::NSCursor>::retain(HXCursor::cursorWithId(3));
    }
    JavaHandle handle(TITLED_HANDLE);
    const jlong window = createTitled(handle, 0, 0, 0, 800, 600);
    setStyle(window, 3);

    // The same id now gets a cursor with another hot spot, so the registry no longer holds the
    // first one.
    HXCursor::registerCursorWithId(3, image, 2, 2);
    // Another current cursor is set so that the application's hold on the first one does not add
    // to the count.
    ns::NSCursor::arrowCursor()->set();

    EXPECT_EQ(windowOf(window)->currentMouseCursor(), shown.get());
    EXPECT_EQ(shown->retainCount(), 2U) << "held by the test and by the window";
}

}  // namespace
