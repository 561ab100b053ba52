// How a window made through the natives of the Java window handles comes and
// goes, against a Java virtual machine of the test's own, so that the
// sanitizer builds watch over its memory and Java's references: disposed of
// twice before the main thread closes it, and refused by AppKit.

#include <gtest/gtest.h>
#include <standin/AppKitControl.h>
#include <standin/CoreGraphicsControl.h>
#include <standin/FoundationControl.h>

#include "FakeJava.h"
#include "HXDisplay.h"
#include "Screens.h"
#include "com_harlix_mac_windowing_system_CocoaTitledWindowHandle.h"
#include "com_harlix_mac_windowing_system_CocoaWindowHandle.h"

namespace {

using ns::Ref;

class WindowLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake_java::attachCurrentThread();
        mDisplay = Ref<HXDisplay>::adopt(HXDisplay::initSharedDisplay(NSSTR("Test Panel")));
        windowing_test::attach({windowing_test::screen(1, CGRectMake(0, 0, 1440, 900), 2)});
        mReferencesBefore = fake_java::liveGlobalRefs();
    }
    void TearDown() override {
        standin::foundation::runMainLoopUntilIdle();
        mDisplay = nullptr;
        standin::coregraphics::removeAllScreens();
    }

    // A titled window around the view, which Java hands over with the one
    // reference the window releases; 0 when making it raised.
    static jlong create(ns::NSView* view) {
        return Java_com_harlix_mac_1windowing_1system_CocoaTitledWindowHandle_create(
                fake_java::env(), fake_java::newObject(), 0, 0, 0, 800, 600, reinterpret_cast<jlong>(view),
                false);
    }
    static void dispose(jlong window) {
        Java_com_harlix_mac_1windowing_1system_CocoaWindowHandle_dispose(fake_java::env(), nullptr, window);
    }

    ns::NSAutoreleasePool mPool;
    Ref<HXDisplay> mDisplay;
    long mReferencesBefore = 0;
};

TEST_F(WindowLifetimeTest, DisposingTwiceBeforeTheWindowClosesLetsItGoOnce) {
    const auto view = Ref<ns::NSView>::adopt(ns::NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 10, 10)));
    const jlong window = create(ns::retained(view.get()));
    ASSERT_NE(NSApp->windowWithWindowNumber(static_cast<NSInteger>(window)), nullptr);
    EXPECT_EQ(fake_java::liveGlobalRefs(), mReferencesBefore + 1);

    dispose(window);
    dispose(window);
    standin::foundation::runMainLoopUntilIdle();

    EXPECT_EQ(NSApp->windowWithWindowNumber(static_cast<NSInteger>(window)), nullptr);
    EXPECT_EQ(fake_java::liveGlobalRefs(), mReferencesBefore);
    EXPECT_EQ(view->retainCount(), 1u) << "the window released its view once, with itself";
    EXPECT_EQ(fake_java::takePendingException(), "");
}

TEST_F(WindowLifetimeTest, AWindowAppKitRefusesRaisesInJavaAndLeavesNeitherReferenceNorWindow) {
    const auto view = Ref<ns::NSView>::adopt(ns::NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 10, 10)));
    const NSUInteger windowsBefore = NSApp->windows()->count();
    standin::appkit::failNextWindowInit();

    create(view.get());

    EXPECT_EQ(fake_java::takePendingException().rfind(NSInternalInconsistencyException, 0), 0u);
    EXPECT_EQ(fake_java::liveGlobalRefs(), mReferencesBefore);
    EXPECT_EQ(NSApp->windows()->count(), windowsBefore);
    EXPECT_EQ(view->retainCount(), 1u) << "the view stays Java's";
}

}  // namespace
