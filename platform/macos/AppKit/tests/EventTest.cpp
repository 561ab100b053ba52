// How the AppKit stand-in delivers events to a window's views.

#include <AppKit/AppKit.h>
#include <gtest/gtest.h>
#include <standin/AppKitEvents.h>

#include <string>
#include <vector>

namespace {

// A content view that records which of its event methods ran.
class RecordingView final : public ns::NSView {
public:
    static RecordingView* alloc() { return new RecordingView(); }

    bool acceptsFirstMouse(ns::NSEvent*) override { return mAcceptsFirstMouse; }
    bool mouseDownCanMoveWindow() const override { return mCanMoveWindow; }
    void mouseDown(ns::NSEvent*) override { mCalls.push_back("mouseDown"); }
    void mouseMoved(ns::NSEvent*) override { mCalls.push_back("mouseMoved"); }
    void mouseEntered(ns::NSEvent*) override { mCalls.push_back("mouseEntered"); }
    void keyDown(ns::NSEvent*) override { mCalls.push_back("keyDown"); }
    void flagsChanged(ns::NSEvent*) override { mCalls.push_back("flagsChanged"); }

    std::vector<std::string> takeCalls() { return std::exchange(mCalls, {}); }

    bool mAcceptsFirstMouse = false;
    bool mCanMoveWindow = false;

private:
    RecordingView() = default;

    std::vector<std::string> mCalls;
};

class EventTest : public ::testing::Test {
protected:
    EventTest() {
        mWindow->initWithContentRect(NSMakeRect(0, 0, 100, 100), ns::NSWindowStyleMaskTitled,
                                     ns::NSBackingStoreBuffered, false);
        mWindow->setReleasedWhenClosed(false);
        mWindow->setContentView(mView.get());
        standin::appkit::takeWindowDrags();
    }

    void send(ns::NSEventType type) {
        ns::NSEvent::Description description;
        description.type = type;
        description.window = mWindow.get();
        standin::appkit::sendEvent(description);
    }

    ns::NSAutoreleasePool mPool;
    ns::Ref<ns::NSWindow> mWindow = ns::Ref<ns::NSWindow>::adopt(ns::NSWindow::alloc());
    ns::Ref<RecordingView> mView = ns::Ref<RecordingView>::adopt(RecordingView::alloc());
};

TEST_F(EventTest, EventsMadeThroughTheFactoryMethodsBelongToTheWindowOfTheirNumber) {
    ns::NSEvent* key = ns::NSEvent::keyEventWithType(
            ns::NSEventTypeKeyDown, NSMakePoint(5, 6), ns::NSEventModifierFlagShift, 2.5,
            mWindow->windowNumber(), nullptr, NSSTR("A"), NSSTR("a"), true, 0);
    EXPECT_EQ(key->window(), mWindow.get());
    EXPECT_EQ(key->type(), ns::NSEventTypeKeyDown);
    EXPECT_EQ(key->locationInWindow().x, 5);
    EXPECT_EQ(key->locationInWindow().y, 6);
    EXPECT_EQ(key->modifierFlags(), ns::NSEventModifierFlagShift);
    EXPECT_EQ(key->timestamp(), 2.5);
    EXPECT_STREQ(key->characters()->UTF8String(), "A");
    EXPECT_STREQ(key->charactersIgnoringModifiers()->UTF8String(), "a");
    EXPECT_TRUE(key->isARepeat());

    ns::NSEvent* press =
            ns::NSEvent::mouseEventWithType(ns::NSEventTypeLeftMouseDown, NSMakePoint(0, 0), 0, 3,
                                            mWindow->windowNumber() + 1000, nullptr, 0, 2, 0.5f);
    EXPECT_EQ(press->window(), nullptr) << "no window has the number";
    EXPECT_EQ(press->clickCount(), 2);
    EXPECT_EQ(press->pressure(), 0.5f);
}

TEST_F(EventTest, AFirstClickMakesTheWindowKeyAndReachesOnlyAViewThatAcceptsIt) {
    for (const bool accepts : {false, true}) {
        ns::Ref<ns::NSWindow> other = ns::Ref<ns::NSWindow>::adopt(ns::NSWindow::alloc());
        other->initWithContentRect(NSMakeRect(0, 0, 10, 10), ns::NSWindowStyleMaskTitled,
                                   ns::NSBackingStoreBuffered, false);
        other->makeKeyWindow();
        mView->mAcceptsFirstMouse = accepts;

        send(ns::NSEventTypeLeftMouseDown);
        EXPECT_TRUE(mWindow->isKeyWindow());
        EXPECT_EQ(mView->takeCalls(),
                  accepts ? std::vector<std::string>{"mouseDown"} : std::vector<std::string>{});
    }
    // Once key, every press reaches the view.
    mView->mAcceptsFirstMouse = false;
    send(ns::NSEventTypeLeftMouseDown);
    EXPECT_EQ(mView->takeCalls(), std::vector<std::string>{"mouseDown"});
}

TEST_F(EventTest, APressOnAViewThatCanMoveAMovableWindowDragsIt) {
    mWindow->makeKeyWindow();
    mView->mCanMoveWindow = true;
    send(ns::NSEventTypeLeftMouseDown);
    EXPECT_EQ(mView->takeCalls(), std::vector<std::string>{"mouseDown"}) << "not movable by its background";

    mWindow->setMovableByWindowBackground(true);
    send(ns::NSEventTypeLeftMouseDown);
    EXPECT_EQ(mView->takeCalls(), std::vector<std::string>{});
    EXPECT_EQ(standin::appkit::takeWindowDrags(), std::vector<NSInteger>{mWindow->windowNumber()});
}

TEST_F(EventTest, MovesEntriesAndKeysGoWhereTheWindowSendsThem) {
    send(ns::NSEventTypeMouseMoved);
    send(ns::NSEventTypeMouseEntered);
    send(ns::NSEventTypeKeyDown);
    EXPECT_EQ(mView->takeCalls(), std::vector<std::string>{}) << "no tracking area, no first responder";

    ns::NSTrackingArea* area = ns::NSTrackingArea::alloc()->initWithRect(
            mView->bounds(), ns::NSTrackingMouseEnteredAndExited | ns::NSTrackingMouseMoved, mView.get(),
            nullptr);
    mView->addTrackingArea(area);
    area->release();
    mWindow->makeFirstResponder(mView.get());
    send(ns::NSEventTypeMouseMoved);
    send(ns::NSEventTypeMouseEntered);
    send(ns::NSEventTypeKeyDown);
    send(ns::NSEventTypeFlagsChanged);
    EXPECT_EQ(mView->takeCalls(),
              (std::vector<std::string>{"mouseMoved", "mouseEntered", "keyDown", "flagsChanged"}));
}

}  // namespace
