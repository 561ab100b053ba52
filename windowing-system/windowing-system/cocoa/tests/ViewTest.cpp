// The content view made through the natives of the Java window handles, in a
// titled window of 800 x 600 pixels at the top-left corner of a primary
// screen of scale 2 (1440 x 900 points): the window's frame is (0, 600, 400,
// 300) in points. A second screen of scale 1 (1920 x 1080 points) lies to the
// right of the primary.

#include <gtest/gtest.h>
#include <standin/AppKitEvents.h>
#include <standin/FoundationControl.h>

#include <functional>
#include <string>
#include <vector>

#include "HXDisplay.h"
#include "HXView.h"
#include "HXWindow.h"
#include "JavaHandle.h"
#include "Screens.h"
#include "com_harlix_mac_windowing_system_CocoaTitledWindowHandle.h"
#include "com_harlix_mac_windowing_system_CocoaTopLevelWindowHandle.h"
#include "com_harlix_mac_windowing_system_CocoaWindowHandle.h"

namespace {

using harlix::testing::jniEnv;
using ns::NSEvent;
using ns::Ref;
using windowing_test::JavaHandle;
using Calls = std::vector<std::string>;

constexpr jint BGRA8 = MTLPixelFormatBGRA8Unorm;

// Every event of these tests happens 12.5 s after start with Shift, Command
// and Caps Lock held (Java's modifiers 1 + 4) at (100, 250) in the window,
// which is (200, 100) in content pixels, with deltas (1.5, -2.5, 0), while the
// pointer is at (300, 700) on the screen, (600, 400) in global pixels.
constexpr double TIME = 12.5;
constexpr NSUInteger SHIFT_COMMAND_CAPS = (1 << 17) | (1 << 20) | (1 << 16);
const NSPoint LOCATION = NSMakePoint(100, 250);
const NSPoint MOUSE_LOCATION = NSMakePoint(300, 700);
// AppKit's bit 1, which Java numbers 2: Java's mask 4.
constexpr NSUInteger RIGHT_BUTTON_HELD = 1 << 1;

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDisplay = Ref<HXDisplay>::adopt(HXDisplay::initSharedDisplay(NSSTR("Test Panel")));
        windowing_test::attach({windowing_test::screen(1, CGRectMake(0, 0, 1440, 900), 2),
                                windowing_test::screen(2, CGRectMake(1440, 0, 1920, 1080), 1)});
        standin::appkit::setMouseLocation(MOUSE_LOCATION);
        standin::appkit::setPressedMouseButtons(RIGHT_BUTTON_HELD);
        standin::appkit::takeWindowDrags();
        mView = Java_com_harlix_mac_1windowing_1system_CocoaTopLevelWindowHandle_createNativeView(
                mEnv, mHandle.object(), reinterpret_cast<jlong>(mDevice), 400, 300, BGRA8);
    }
    void TearDown() override {
        standin::foundation::runMainLoopUntilIdle();
        if (mWindow == 0) {
            view()->release();
        } else if (!mDisposed) {
            Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_dispose(mEnv, nullptr, mWindow);
        }
        standin::foundation::runMainLoopUntilIdle();
        mDisplay = nullptr;
        standin::coregraphics::removeAllScreens();
        standin::appkit::setPressedMouseButtons(0);
        mDevice->release();
    }

    // The view's window, at global pixels (0, 0).
    void createWindow() {
        mWindow = Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_create(
                mEnv, mHandle.object(), 0, 0, 0, 800, 600, mView, false);
        mHandle.takeCalls();
    }

    HXView* view() const { return reinterpret_cast<HXView*>(mView); }
    HXWindow* window() const {
        return dynamic_cast<HXWindow*>(NSApp->windowWithWindowNumber(static_cast<NSInteger>(mWindow)));
    }
    ns::CAMetalLayer* layer() const { return dynamic_cast<ns::CAMetalLayer*>(view()->layer()); }

    NSEvent::Description event(ns::NSEventType type) const {
        NSEvent::Description description;
        description.type = type;
        description.timestamp = TIME;
        description.modifierFlags = SHIFT_COMMAND_CAPS;
        description.locationInWindow = LOCATION;
        description.window = window();
        description.clickCount = 1;
        description.deltaX = 1.5;
        description.deltaY = -2.5;
        return description;
    }
    void send(const NSEvent::Description& description) const { standin::appkit::sendEvent(description); }
    void press(NSPoint location, NSInteger clickCount = 1, NSUInteger flags = 0) const {
        NSEvent::Description description = event(ns::NSEventTypeLeftMouseDown);
        description.locationInWindow = location;
        description.clickCount = clickCount;
        description.modifierFlags = flags;
        send(description);
    }
    void addCaptionArea(jint id, jint x, jint y, jint width, jint height) {
        Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_addOrUpdateCaptionArea(
                mEnv, mHandle.object(), mWindow, id, x, y, width, height);
    }
    void removeCaptionArea(jint id) {
        Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_removeCaptionArea(
                mEnv, mHandle.object(), mWindow, id);
    }
    // Whether a first left press at the point dragged the window instead of reaching Java.
    bool pressDragsWindow(NSPoint location) const {
        press(location);
        const std::vector<NSInteger> drags = standin::appkit::takeWindowDrags();
        const Calls calls = mHandle.takeCalls();
        EXPECT_EQ(drags.size() + calls.size(), 1u) << "either a drag or a press reaching Java";
        return drags == std::vector<NSInteger>{static_cast<NSInteger>(mWindow)};
    }

    JNIEnv* mEnv = jniEnv();
    ns::NSAutoreleasePool mPool;
    Ref<HXDisplay> mDisplay;
    ns::MTLDevice* mDevice = MTLCreateSystemDefaultDevice();
    JavaHandle mHandle{"com/harlix/mac_windowing_system/CocoaTitledWindowHandle"};
    jlong mView = 0;
    jlong mWindow = 0;
    bool mDisposed = false;
};

void expectSize(CGSize size, CGFloat width, CGFloat height) {
    EXPECT_EQ(size.width, width);
    EXPECT_EQ(size.height, height);
}

TEST_F(ViewTest, ANewViewIsBackedByAMetalLayerOnTheDeviceLentToJava) {
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(Java_com_harlix_mac_1windowing_1system_CocoaTopLevelWindowHandle_getNativeLayerAddress(
                      mEnv, mHandle.object(), mView),
              reinterpret_cast<jlong>(layer()));
    EXPECT_EQ(view()->frame().size.width, 400);
    EXPECT_EQ(view()->frame().size.height, 300);
    EXPECT_EQ(layer()->device(), mDevice);
    EXPECT_EQ(layer()->pixelFormat(), MTLPixelFormatBGRA8Unorm);
    EXPECT_TRUE(layer()->framebufferOnly());
    EXPECT_EQ(layer()->delegate(), view());
    EXPECT_EQ(layer()->autoresizingMask(), 18u);
    EXPECT_TRUE(layer()->needsDisplayOnBoundsChange());
    EXPECT_EQ(view()->layerContentsRedrawPolicy(), ns::NSViewLayerContentsRedrawDuringViewResize);
    EXPECT_EQ(view()->layerContentsPlacement(), ns::NSViewLayerContentsPlacementTopLeft);
    // No window yet, so no scale to size the drawables by.
    expectSize(layer()->drawableSize(), 0, 0);
}

TEST_F(ViewTest, TheDrawableSizeIsThePointsTimesTheScaleOfTheWindowsScreen) {
    createWindow();
    expectSize(layer()->drawableSize(), 800, 600);
    EXPECT_EQ(layer()->contentsScale(), 2);

    // Onto the second screen, scale 1: the same 400 x 300 points.
    Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_move(mEnv, nullptr, mWindow, 2980, 770);
    standin::foundation::runMainLoopUntilIdle();
    expectSize(layer()->drawableSize(), 400, 300);
    EXPECT_EQ(layer()->contentsScale(), 1);

    Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_resize(mEnv, nullptr, mWindow, 1000, 500);
    standin::foundation::runMainLoopUntilIdle();
    expectSize(layer()->drawableSize(), 1000, 500);
}

TEST_F(ViewTest, OneTrackingAreaFollowsTheBounds) {
    createWindow();
    Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_resize(mEnv, nullptr, mWindow, 1000, 500);
    standin::foundation::runMainLoopUntilIdle();

    ns::NSArray* areas = view()->trackingAreas();
    ASSERT_EQ(areas->count(), 1u);
    auto* area = static_cast<ns::NSTrackingArea*>(areas->objectAtIndex(0));
    EXPECT_EQ(area->rect().size.width, 500);
    EXPECT_EQ(area->rect().size.height, 250);
    EXPECT_EQ(area->options(), 0x627u);
    EXPECT_EQ(area->owner(), view());
    EXPECT_EQ(area->userInfo(), nullptr);
}

struct PointerCase {
    const char* name;
    ns::NSEventType type;
    std::function<void(NSEvent::Description&)> adjust;
    std::string expected;
};

// Time, modifiers, then the buttons (mask, or for moves the button number),
// caps lock, position, screen position and deltas.
std::string pointer(const std::string& buttons) {
    return "12500000000 5 " + buttons + " true 200.0 100.0 600.0 400.0 1.5 -2.5 0.0";
}

void noChange(NSEvent::Description&) {}

std::vector<ns::NSTouchPhase> touches(std::initializer_list<ns::NSTouchPhase> phases) {
    return phases;
}

TEST_F(ViewTest, PointerEventsReachJavaWithTheirArguments) {
    using namespace ns;
    const std::vector<PointerCase> cases = {
            {"move", NSEventTypeMouseMoved, noChange, "handleMouseMovedEvent " + pointer("0")},
            {"left drag", NSEventTypeLeftMouseDragged, noChange, "handleMouseMovedEvent " + pointer("1")},
            {"right drag", NSEventTypeRightMouseDragged, noChange, "handleMouseMovedEvent " + pointer("3")},
            {"other drag", NSEventTypeOtherMouseDragged, noChange, "handleMouseMovedEvent " + pointer("2")},
            {"left press", NSEventTypeLeftMouseDown, noChange,
             "handleMouseButtonPressedEvent 12500000000 5 4 1 true 200.0 100.0 600.0 400.0 1.5 -2.5 0.0 1"},
            {"right double press", NSEventTypeRightMouseDown, [](auto& e) { e.clickCount = 2; },
             "handleMouseButtonPressedEvent 12500000000 5 4 3 true 200.0 100.0 600.0 400.0 1.5 -2.5 0.0 2"},
            {"other press", NSEventTypeOtherMouseDown, noChange,
             "handleMouseButtonPressedEvent 12500000000 5 4 2 true 200.0 100.0 600.0 400.0 1.5 -2.5 0.0 1"},
            {"left release", NSEventTypeLeftMouseUp, [](auto& e) { e.clickCount = 3; },
             "handleMouseButtonReleasedEvent 12500000000 5 4 1 true 200.0 100.0 600.0 400.0 1.5 -2.5 0.0 3"},
            {"right release", NSEventTypeRightMouseUp, noChange,
             "handleMouseButtonReleasedEvent 12500000000 5 4 3 true 200.0 100.0 600.0 400.0 1.5 -2.5 0.0 1"},
            {"other release", NSEventTypeOtherMouseUp, noChange,
             "handleMouseButtonReleasedEvent 12500000000 5 4 2 true 200.0 100.0 600.0 400.0 1.5 -2.5 0.0 1"},
            {"enter", NSEventTypeMouseEntered, noChange, "handleMouseEnterEvent " + pointer("4")},
            {"exit", NSEventTypeMouseExited, noChange, "handleMouseExitEvent " + pointer("4")},
            {"wheel out of phase", NSEventTypeScrollWheel,
             [](auto& e) {
                 e.scrollingDeltaX = 3;
                 e.scrollingDeltaY = -4;
             },
             "handleMouseWheelEvent " + pointer("4") + " 3.0 -4.0 false false"},
            {"precise wheel in a phase", NSEventTypeScrollWheel,
             [](auto& e) {
                 e.hasPreciseScrollingDeltas = true;
                 e.phase = NSEventPhaseChanged;
             },
             "handleMouseWheelEvent " + pointer("4") + " 0.0 0.0 true true"},
            {"wheel in momentum", NSEventTypeScrollWheel,
             [](auto& e) { e.momentumPhase = NSEventPhaseBegan; },
             "handleMouseWheelEvent " + pointer("4") + " 0.0 0.0 false true"},
            {"magnify", NSEventTypeMagnify,
             [](auto& e) {
                 e.magnification = 0.25;
                 e.touches = touches({NSTouchPhaseBegan, NSTouchPhaseMoved, NSTouchPhaseEnded});
             },
             "handleMagnifyEvent " + pointer("4") + " 0.25 2"},
            {"rotate", NSEventTypeRotate,
             [](auto& e) {
                 e.rotation = 15;
                 e.touches = touches({NSTouchPhaseStationary, NSTouchPhaseCancelled});
             },
             "handleRotateEvent " + pointer("4") + " 15.0 1"},
            {"begin gesture", NSEventTypeBeginGesture,
             [](auto& e) { e.touches = touches({NSTouchPhaseBegan, NSTouchPhaseBegan}); },
             "handleBeginGestureEvent " + pointer("4") + " 0.0 2"},
            {"end gesture", NSEventTypeEndGesture, [](auto& e) { e.touches = touches({NSTouchPhaseEnded}); },
             "handleEndGestureEvent " + pointer("4") + " 0.0 0"},
            {"smart magnify", NSEventTypeSmartMagnify,
             [](auto& e) { e.touches = touches({NSTouchPhaseMoved}); },
             "handleSmartMagnifyEvent " + pointer("4") + " 1"},
            {"swipe", NSEventTypeSwipe, noChange, "handleSwipeEvent " + pointer("4") + " 0"},
            {"pressure", NSEventTypePressure,
             [](auto& e) {
                 e.pressure = 0.5;
                 e.stage = 2;
                 e.phase = NSEventPhaseChanged;
             },
             "handlePressureChangeEvent 12500000000 5 true 200.0 100.0 600.0 400.0 1.5 -2.5 0.5 2 4"},
    };
    createWindow();
    for (const PointerCase& each : cases) {
        NSEvent::Description description = event(each.type);
        each.adjust(description);
        send(description);
        EXPECT_EQ(mHandle.takeCalls(), Calls{each.expected}) << each.name;
    }
}

TEST_F(ViewTest, TimesAreNanosecondsTruncated) {
    createWindow();
    NSEvent::Description description = event(ns::NSEventTypeMouseMoved);
    description.timestamp = 2.9999999996;
    send(description);
    EXPECT_EQ(mHandle.takeCalls(),
              Calls{"handleMouseMovedEvent 2999999999 5 0 true 200.0 100.0 600.0 400.0 1.5 -2.5 0.0"});
}

// A caption area of (0, 0, 200, 40) content pixels covers the top 20 points
// of the 300 points high content, 100 points wide: y 280 to 300, x 0 to 100
// in the window's coordinates.
TEST_F(ViewTest, AFirstLeftPressInACaptionAreaDragsTheWindow) {
    struct CaptionCase {
        const char* name;
        NSPoint location;
        NSInteger clickCount;
        NSUInteger flags;
        bool drags;
    };
    const std::vector<CaptionCase> cases = {
            {"inside", NSMakePoint(50, 290), 1, 0, true},
            {"the top-left corner", NSMakePoint(0, 299.5), 1, 0, true},
            {"the second press of a double click", NSMakePoint(50, 290), 2, 0, false},
            {"a Control-click", NSMakePoint(50, 290), 1, 1 << 18, false},
            {"just below", NSMakePoint(50, 279.5), 1, 0, false},
            {"on the right edge", NSMakePoint(100, 290), 1, 0, false},
    };
    createWindow();
    addCaptionArea(7, 0, 0, 200, 40);
    standin::foundation::runMainLoopUntilIdle();
    for (const CaptionCase& each : cases) {
        press(each.location, each.clickCount, each.flags);
        const bool dragged = standin::appkit::takeWindowDrags() == std::vector<NSInteger>{mWindow};
        const Calls calls = mHandle.takeCalls();
        EXPECT_EQ(dragged, each.drags) << each.name;
        EXPECT_EQ(calls.size(), each.drags ? 0u : 1u) << each.name;
    }

    NSEvent::Description right = event(ns::NSEventTypeRightMouseDown);
    right.locationInWindow = NSMakePoint(50, 290);
    send(right);
    EXPECT_EQ(standin::appkit::takeWindowDrags(), std::vector<NSInteger>{}) << "only the left button drags";
    EXPECT_EQ(mHandle.takeCalls().size(), 1u);
}

TEST_F(ViewTest, CaptionAreasAreAddedUpdatedAndRemovedByIdOnTheMainThread) {
    const NSPoint top = NSMakePoint(50, 290);
    const NSPoint bottom = NSMakePoint(350, 10);
    createWindow();
    EXPECT_FALSE(pressDragsWindow(top)) << "no caption areas";

    addCaptionArea(7, 0, 0, 200, 40);
    EXPECT_FALSE(pressDragsWindow(top)) << "handed to the main thread";
    standin::foundation::runMainLoopUntilIdle();
    EXPECT_TRUE(pressDragsWindow(top));

    // The same id moves the area to the bottom-right corner.
    addCaptionArea(7, 600, 560, 200, 40);
    removeCaptionArea(99);
    standin::foundation::runMainLoopUntilIdle();
    EXPECT_FALSE(pressDragsWindow(top));
    EXPECT_TRUE(pressDragsWindow(bottom));

    addCaptionArea(-1, 0, 0, 200, 40);
    removeCaptionArea(-1);
    standin::foundation::runMainLoopUntilIdle();
    EXPECT_FALSE(pressDragsWindow(top));

    removeCaptionArea(7);
    standin::foundation::runMainLoopUntilIdle();
    EXPECT_FALSE(pressDragsWindow(bottom));
}

TEST_F(ViewTest, CapsLockIsAPressAndAReleaseThenAMoveWithTheLastButton) {
    createWindow();
    send(event(ns::NSEventTypeLeftMouseDragged));
    send(event(ns::NSEventTypeLeftMouseUp));
    mHandle.takeCalls();

    NSEvent::Description capsLock = event(ns::NSEventTypeFlagsChanged);
    capsLock.keyCode = 57;
    capsLock.modifierFlags = 1 << 16;
    send(capsLock);
    // The key's mouse flags are AppKit's, untranslated; the move is at the
    // pointer (the window's (300, 100)), not at the event's location.
    EXPECT_EQ(mHandle.takeCalls(),
              (Calls{"handleKeyPressedEvent 12500000000 0 2 true 57 122 122 false",
                     "handleKeyReleasedEvent 12500000000 0 2 true 57 122 122",
                     "handleMouseMovedEvent 12500000000 0 1 true 600.0 400.0 600.0 400.0 1.5 -2.5 0.0"}));

    NSEvent::Description shift = event(ns::NSEventTypeFlagsChanged);
    shift.keyCode = 56;
    shift.modifierFlags = 1 << 17;
    send(shift);
    EXPECT_EQ(mHandle.takeCalls(),
              Calls{"handleMouseMovedEvent 12500000000 1 1 false 600.0 400.0 600.0 400.0 1.5 -2.5 0.0"});
}

TEST_F(ViewTest, JavaDisposingTheWindowOnTheCapsLockPressHearsNeitherTheReleaseNorTheMove) {
    createWindow();
    mHandle.disposeOnCallback("handleKeyPressedEvent", mWindow);
    mDisposed = true;

    NSEvent::Description capsLock = event(ns::NSEventTypeFlagsChanged);
    capsLock.keyCode = 57;
    send(capsLock);

    EXPECT_EQ(mHandle.takeCalls(), Calls{"handleKeyPressedEvent 12500000000 5 2 true 57 122 122 false"});
}

TEST_F(ViewTest, TheWindowShowsItsCursorWhenThePointerEntersLeavesOrAsks) {
    createWindow();
    for (ns::NSEventType type :
         {ns::NSEventTypeCursorUpdate, ns::NSEventTypeMouseEntered, ns::NSEventTypeMouseExited}) {
        SCOPED_TRACE(type);
        window()->setCurrentMouseCursor(ns::NSCursor::crosshairCursor());
        window()->setIsMouseCursorVisible(false);
        // Something else changed the cursor meanwhile.
        ns::NSCursor::arrowCursor()->set();
        ns::NSCursor::unhide();
        send(event(type));
        EXPECT_EQ(ns::NSCursor::currentCursor(), ns::NSCursor::crosshairCursor());
        EXPECT_EQ(CGCursorIsVisible(), 0);
        window()->setIsMouseCursorVisible(true);
    }
}

TEST_F(ViewTest, AJavaExceptionOfAPointerCallbackIsClearedBeforeTheNextEvent) {
    createWindow();
    mHandle.failCallbacks();
    send(event(ns::NSEventTypeMouseMoved));
    EXPECT_FALSE(mEnv->ExceptionCheck());
    send(event(ns::NSEventTypeLeftMouseDown));
    EXPECT_FALSE(mEnv->ExceptionCheck());
    const Calls calls = mHandle.takeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].rfind("handleMouseButtonPressedEvent", 0), 0u);
}

TEST_F(ViewTest, NothingReachesJavaAfterDispose) {
    createWindow();
    Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_dispose(mEnv, nullptr, mWindow);
    mDisposed = true;
    // The window closes on the main thread; until then it still gets events.
    NSEvent::Description description = event(ns::NSEventTypeMouseMoved);
    send(description);
    description.type = ns::NSEventTypeFlagsChanged;
    description.keyCode = 57;
    send(description);
    standin::foundation::runMainLoopUntilIdle();
    EXPECT_EQ(mHandle.takeCalls(), Calls{});
}

}  // namespace
