// Full screen, occlusion, exposure, live resizing and titles of windows made
// through the natives of the Java window handles, and what reaches Java of them.

#include <standin/AppKitControl.h>

#include <functional>

#include "WindowJniFixture.h"

namespace {

using namespace windowing_test;

// The tests act on a window from two sides, through the natives Java would call and through
// standin::appkit for what AppKit would deliver, then compare the calls recorded by the handle as
// an exact, ordered list. Taking the calls also empties the record, so a test takes them once
// after creating its window to leave creation out of the comparison.
class WindowStateJniTest : public WindowJniFixture {
protected:
    // One native both enters and leaves full screen, depending on the window's present state, so a
    // test has to keep track of how often it has called this.
    void toggleFullScreen(jlong window) {
        Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_toggleFullScreen(mEnv, nullptr,
                                                                                        window);
    }
};

// The numbers of the application's windows at the status level, shown or not.
std::vector<NSInteger> statusLevelWindows() {
    // The list retains its windows until the pool goes.
    ns::NSAutoreleasePool pool;
    // Numbers rather than pointers, so that the result stays usable after the pool has gone and a
    // test can compare an overlay with one already released.
    std::vector<NSInteger> found;
    ns::NSArray* windows = NSApp->windows();
    for (NSUInteger i = 0; i < windows->count(); ++i) {
        auto* window = static_cast<ns::NSWindow*>(windows->objectAtIndex(i));
        if (window->level() == ns::NSStatusWindowLevel) {
            found.push_back(window->windowNumber());
        }
    }
    return found;
}

// Toggles three times: in, out and in again. The window starts partly above the screen so that
// leaving shows two separate steps, the return to the old frame and the correction that follows.
TEST_F(WindowStateJniTest, FullScreenShowsABlackOverlayUntilItEndsAndTheFrameIsKeptOnScreen) {
    JavaHandle handle(TITLED_HANDLE);
    // 200 pixels of its top above the primary screen: frame (0, 700, 400, 300) in points.
    const jlong window = createTitled(handle, 0, 0, -200, 800, 600);
    handle.takeCalls();

    toggleFullScreen(window);

    EXPECT_TRUE(windowOf(window)->isFullScreenWindow());
    // The move and resize are reported both before and after the entered event. The size is the
    // whole primary screen in pixels: 1440 by 900 points at scale 2 gives 2880 by 1800.
    EXPECT_EQ(handle.takeCalls(),
              (Calls{"handleWindowMovedEvent 0 0", "handleWindowMovedEvent 0 0",
                     "handleWindowResizedEvent 2880 1800", "handleWindowDidEnterFullScreenEvent",
                     "handleWindowMovedEvent 0 0", "handleWindowResizedEvent 2880 1800"}));
    std::vector<NSInteger> overlays = statusLevelWindows();
    ASSERT_EQ(overlays.size(), 1U);
    // The number is kept because the overlay itself is released by the next toggle, while the last
    // check still needs something to compare with.
    const NSInteger firstOverlay = overlays[0];
    ns::NSWindow* overlay = NSApp->windowWithWindowNumber(firstOverlay);
    expectFrame(overlay, NSMakeRect(0, 0, 1, 1));
    EXPECT_EQ(overlay->styleMask(), 0U);
    EXPECT_TRUE(overlay->isOpaque());
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->backgroundColor()->alphaComponent(), 1);
    // Colour components aren't negative, so a sum of 0 means that red, green and blue are each 0;
    // with the alpha of 1 this is solid black.
    EXPECT_EQ(overlay->backgroundColor()->redComponent() + overlay->backgroundColor()->greenComponent() +
                      overlay->backgroundColor()->blueComponent(),
              0);

    toggleFullScreen(window);

    EXPECT_FALSE(windowOf(window)->isFullScreenWindow());
    EXPECT_TRUE(statusLevelWindows().empty()) << "the overlay is released";
    // Back to the frame before, which is then moved down onto the screen.
    expectFrame(windowOf(window), NSMakeRect(0, 600, 400, 300));
    // The old position, 200 pixels above the screen, is reported first on both sides of the exit
    // event. Only the last call carries the correction: 200 pixels are 100 points at scale 2,
    // which takes the frame's y from 700 to 600.
    EXPECT_EQ(handle.takeCalls(),
              (Calls{"handleWindowMovedEvent 0 -200", "handleWindowMovedEvent 0 -200",
                     "handleWindowResizedEvent 800 600", "handleWindowDidExitFullScreenEvent",
                     "handleWindowMovedEvent 0 -200", "handleWindowResizedEvent 800 600",
                     "handleWindowMovedEvent 0 0"}));

    toggleFullScreen(window);

    overlays = statusLevelWindows();
    ASSERT_EQ(overlays.size(), 1U);
    EXPECT_NE(overlays[0], firstOverlay) << "a new overlay each time";
}

TEST_F(WindowStateJniTest, OcclusionReachesTitledWindowsOnly) {
    JavaHandle titled(TITLED_HANDLE);
    JavaHandle popup(POPUP_HANDLE);
    HXWindow* titledWindow = windowOf(createTitled(titled, 0, 0, 0, 800, 600));
    HXWindow* popupWindow = windowOf(createPopup(popup, 100, 100, 200, 100));
    titled.takeCalls();
    popup.takeCalls();

    for (HXWindow* window : {titledWindow, popupWindow}) {
        // A state of 0 lacks the visible bit and so reaches Java as false; setting the bit again
        // gives true. The popup goes through the same two changes, so its empty list can't come
        // from a missing event.
        standin::appkit::changeOcclusionState(window, 0);
        standin::appkit::changeOcclusionState(window, ns::NSWindowOcclusionStateVisible);
    }

    EXPECT_EQ(titled.takeCalls(),
              (Calls{"handleWindowOcclusionChangedEvent false", "handleWindowOcclusionChangedEvent true"}));
    EXPECT_EQ(popup.takeCalls(), Calls{});
}

TEST_F(WindowStateJniTest, AnExposedRectangleReachesJavaInGlobalPixels) {
    JavaHandle handle(TITLED_HANDLE);
    HXWindow* window = windowOf(createTitled(handle, 0, 0, 0, 800, 600));
    handle.takeCalls();

    // In points, converted through the screen that holds the rectangle.
    standin::appkit::exposeRect(window, NSMakeRect(100, 700, 50, 20));
    // This rectangle lies on the second screen, whose scale is 1, so its size stays 10 by 10,
    // whereas the 50 by 20 points on the primary screen doubled to 100 by 40.
    standin::appkit::exposeRect(window, NSMakeRect(1500, 1000, 10, 10));
    // Mostly on the second screen, and beyond what Java's ints hold.
    standin::appkit::exposeRect(window, NSMakeRect(0, 0, 1e12, 1e12));

    // The y axis flips from AppKit's bottom edge to Java's top edge: the first rectangle ends at
    // 700 + 20 = 720 points, 180 below the top at 900, hence 360 pixels. In the last one, values
    // beyond an int stop at its lowest or highest value instead of wrapping round.
    EXPECT_EQ(handle.takeCalls(),
              (Calls{"handleExposedEvent 200 360 100 40", "handleExposedEvent 2940 790 10 10",
                     "handleExposedEvent 1440 -2147483648 2147483647 2147483647"}));
}

TEST_F(WindowStateJniTest, TheEndOfALiveResizeTellsTitledWindowsWhetherTheyAreZoomed) {
    JavaHandle titled(TITLED_HANDLE);
    JavaHandle popup(POPUP_HANDLE);
    const jlong titledWindow = createTitled(titled, 0, 0, 0, 800, 600);
    HXWindow* popupWindow = windowOf(createPopup(popup, 100, 100, 200, 100));

    titled.takeCalls();
    popup.takeCalls();

    standin::appkit::beginLiveResize(windowOf(titledWindow));
    standin::appkit::endLiveResize(windowOf(titledWindow));
    EXPECT_EQ(titled.takeCalls(), Calls{"handleWindowZoomedChangedEvent false"});

    // Zooming reports calls of its own, which are dropped next so that the following check sees
    // only what the end of the live resize sends.
    Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_zoom(mEnv, nullptr, titledWindow);
    titled.takeCalls();
    standin::appkit::beginLiveResize(windowOf(titledWindow));
    standin::appkit::endLiveResize(windowOf(titledWindow));
    EXPECT_EQ(titled.takeCalls(), Calls{"handleWindowZoomedChangedEvent true"});

    standin::appkit::beginLiveResize(popupWindow);
    standin::appkit::endLiveResize(popupWindow);
    EXPECT_EQ(popup.takeCalls(), Calls{});
}

TEST_F(WindowStateJniTest, TheTitleIsJavasStringAndNullClearsIt) {
    JavaHandle handle(TITLED_HANDLE);
    const jlong window = createTitled(handle, 0, 0, 0, 800, 600);
    // The two escaped bytes are one accented letter in UTF-8, so the comparison also covers text
    // outside ASCII.
    jstring title = mEnv->NewStringUTF("Mixer \xc3\xa9");

    Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_changeTitle(mEnv, nullptr, window, title);
    EXPECT_STREQ(windowOf(window)->title()->UTF8String(), "Mixer \xc3\xa9");

    Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_changeTitle(mEnv, nullptr, window,
                                                                               nullptr);
    EXPECT_STREQ(windowOf(window)->title()->UTF8String(), "");
    // The test isn't called from Java, so no return to Java would free this local reference.
    mEnv->DeleteLocalRef(title);
}

TEST_F(WindowStateJniTest, NoEventReachesJavaOnceTheWindowIsDisposed) {
    JavaHandle handle(TITLED_HANDLE);
    const jlong window = createTitled(handle, 0, 0, 0, 800, 600);
    mWindows.clear();
    handle.takeCalls();

    // Disposing leaves the window open until the main loop runs. Until then its number still finds
    // it, which is why the events below can be delivered at all.
    Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_dispose(mEnv, nullptr, window);
    // What AppKit may still deliver before the window closes on the main thread.
    HXWindow* closing = windowOf(window);
    ASSERT_NE(closing, nullptr);
    closing->performClose(nullptr);
    standin::appkit::changeOcclusionState(closing, 0);
    standin::appkit::exposeRect(closing, NSMakeRect(0, 700, 10, 10));
    standin::appkit::endLiveResize(closing);
    // Full screen is toggled on the disposed window too, so that the last check covers an overlay
    // as well as the window.
    toggleFullScreen(window);
    closing->miniaturize(nullptr);
    closing->deminiaturize(nullptr);
    standin::foundation::runMainLoopUntilIdle();

    EXPECT_EQ(handle.takeCalls(), Calls{});
    EXPECT_EQ(windowOf(window), nullptr);
    EXPECT_TRUE(statusLevelWindows().empty()) << "the overlay goes with its window";
}

// Each case has Java dispose of the window from inside one callback of an event that would
// otherwise go on to make more, and expects the record to end with that callback.
TEST_F(WindowStateJniTest, JavaDisposingTheWindowInACallbackHearsNothingMoreOfTheSameEvent) {
    struct Case {
        const char* name;
        // Before the event: full screen or not.
        bool inFullScreen;
        std::function<void(jlong)> event;
        const char* disposingCallback;
        Calls expected;
    };
    const Case cases[] = {
            // The content grows from its bottom edge, then its corner goes back.
            {"a resize", false,
             [this](jlong window) {
                 Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_resize(mEnv, nullptr, window, 400,
                                                                                 200);
                 standin::foundation::runMainLoopUntilIdle();
             },
             "handleWindowMovedEvent", Calls{"handleWindowMovedEvent 0 400"}},
            {"entering full screen", false, [this](jlong window) { toggleFullScreen(window); },
             "handleWindowDidEnterFullScreenEvent",
             Calls{"handleWindowMovedEvent 0 0", "handleWindowMovedEvent 0 0",
                   "handleWindowResizedEvent 2880 1800", "handleWindowDidEnterFullScreenEvent"}},
            {"leaving full screen", true, [this](jlong window) { toggleFullScreen(window); },
             "handleWindowDidExitFullScreenEvent",
             Calls{"handleWindowMovedEvent 0 0", "handleWindowMovedEvent 0 0",
                   "handleWindowResizedEvent 800 600", "handleWindowDidExitFullScreenEvent"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        JavaHandle handle(TITLED_HANDLE);
        const jlong window = createTitled(handle, 0, 0, 0, 800, 600);
        // Leaving needs a window already in full screen; the calls made by entering are dropped
        // below with those of creation.
        if (each.inFullScreen) {
            toggleFullScreen(window);
        }
        handle.takeCalls();
        // Set up only now because it needs the window's number, which exists once the window has
        // been created.
        handle.disposeOnCallback(each.disposingCallback, window);

        each.event(window);

        EXPECT_EQ(handle.takeCalls(), each.expected);
        // The disposal made inside the callback still needs a run of the main loop to close the
        // window, so the lookup by number comes after it.
        standin::foundation::runMainLoopUntilIdle();
        EXPECT_EQ(windowOf(window), nullptr);
    }
}

// JNI forbids most calls while an exception is pending, so one left over from a callback would
// spoil the next call into Java.
TEST_F(WindowStateJniTest, AJavaExceptionOfAWindowCallbackIsClearedBeforeTheNextOne) {
    JavaHandle handle(TITLED_HANDLE);
    const jlong window = createTitled(handle, 0, 0, 0, 800, 600);
    handle.takeCalls();
    handle.failCallbacks();

    standin::appkit::changeOcclusionState(windowOf(window), 0);
    toggleFullScreen(window);

    EXPECT_FALSE(mEnv->ExceptionCheck());
    // The calls after the occlusion change are the same six, in the same order, as for entering
    // full screen without failures: a throwing callback cuts short neither the event nor the
    // toggle.
    EXPECT_EQ(handle.takeCalls(),
              (Calls{"handleWindowOcclusionChangedEvent false", "handleWindowMovedEvent 0 0",
                     "handleWindowMovedEvent 0 0", "handleWindowResizedEvent 2880 1800",
                     "handleWindowDidEnterFullScreenEvent", "handleWindowMovedEvent 0 0",
                     "handleWindowResizedEvent 2880 1800"}));
}

}  // namespace
