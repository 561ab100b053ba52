// The AppKit stand-in's event queue and its drags, as the windowing system's
// drag code meets them.

#include <AppKit/AppKit.h>
#include <gtest/gtest.h>
#include <standin/AppKitControl.h>

#include <string>
#include <vector>

namespace {

using ns::Ref;

ns::NSEvent* keyEvent(ns::NSEventType type, double timestamp) {
    return ns::NSEvent::keyEventWithType(type, NSMakePoint(0, 0), 0, timestamp, 0, nullptr, NSSTR("x"),
                                         NSSTR("x"), false, 7);
}

TEST(DraggingTest, TheQueueHandsOutTheFirstEventOfTheMaskAndKeepsTheOthers) {
    ns::NSAutoreleasePool pool;
    ns::NSApplication* application = ns::NSApplication::sharedApplication();
    standin::appkit::discardEvents();
    application->postEvent(keyEvent(ns::NSEventTypeFlagsChanged, 1), false);
    application->postEvent(keyEvent(ns::NSEventTypeKeyUp, 2), false);
    application->postEvent(keyEvent(ns::NSEventTypeKeyDown, 0.5), true);

    const ns::NSEventMask keys = ns::NSEventMaskKeyDown | ns::NSEventMaskKeyUp;
    ns::NSEvent* peeked =
            application->nextEventMatchingMask(keys, ns::NSDate::date(), NSEventTrackingRunLoopMode, false);
    ASSERT_NE(peeked, nullptr);
    EXPECT_EQ(peeked->timestamp(), 0.5) << "posted at the front";
    std::vector<double> taken;
    while (ns::NSEvent* event = application->nextEventMatchingMask(keys, ns::NSDate::date(),
                                                                   NSEventTrackingRunLoopMode, true)) {
        taken.push_back(event->timestamp());
    }
    EXPECT_EQ(taken, (std::vector<double>{0.5, 2}));
    ns::NSEvent* left = application->nextEventMatchingMask(ns::NSEventMaskAny, ns::NSDate::date(),
                                                           NSEventTrackingRunLoopMode, true);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->type(), ns::NSEventTypeFlagsChanged);
}

// A window that takes text drops and records what its target hears.
class TextDropWindow final : public ns::NSWindow, public ns::NSDraggingDestination {
public:
    static Ref<TextDropWindow> make(ns::NSDragOperation answer, bool agrees) {
        auto window = Ref<TextDropWindow>::adopt(new TextDropWindow(answer, agrees));
        window->registerForDraggedTypes(ns::NSArray::arrayWithObjects({NSSTR("public.utf8-plain-text")}));
        return window;
    }

    ns::NSDragOperation draggingEntered(ns::NSDraggingInfo* info) override {
        return hear("entered", info, mAnswer);
    }
    ns::NSDragOperation draggingUpdated(ns::NSDraggingInfo* info) override {
        return hear("updated", info, mAnswer);
    }
    void draggingExited(ns::NSDraggingInfo* info) override { hear("exited", info, 0); }
    void draggingEnded(ns::NSDraggingInfo* info) override { hear("ended", info, 0); }
    bool prepareForDragOperation(ns::NSDraggingInfo* info) override { return hear("prepare", info, mAgrees); }
    bool performDragOperation(ns::NSDraggingInfo* info) override { return hear("perform", info, mAgrees); }
    void concludeDragOperation(ns::NSDraggingInfo* info) override { hear("conclude", info, 0); }

    std::vector<std::string> heard;

private:
    TextDropWindow(ns::NSDragOperation answer, bool agrees) : mAnswer(answer), mAgrees(agrees) {}

    ns::NSDragOperation hear(const char* what, ns::NSDraggingInfo* info, ns::NSDragOperation answer) {
        heard.push_back(std::string(what) + " " +
                        std::to_string(static_cast<int>(info->draggingLocation().x)));
        return answer;
    }

    const ns::NSDragOperation mAnswer;
    const bool mAgrees;
};

ns::NSPasteboard* pasteboardOf(const char* name, ns::NSString* type) {
    ns::NSPasteboard* pasteboard =
            ns::NSPasteboard::pasteboardWithName(ns::NSString::stringWithUTF8String(name));
    pasteboard->declareTypes(ns::NSArray::arrayWithObjects({type}), nullptr);
    return pasteboard;
}

TEST(DraggingTest, ATargetHearsTheDragStageByStageOnlyForTypesItRegistered) {
    ns::NSAutoreleasePool pool;
    struct Case {
        ns::NSString* type;
        ns::NSDragOperation answer;
        bool agrees;
        std::vector<std::string> heard;
        bool performed;
    };
    const Case cases[] = {
            {NSSTR("public.utf8-plain-text"),
             ns::NSDragOperationCopy,
             true,
             {"entered 1", "updated 2", "prepare 2", "perform 2", "conclude 2", "ended 2"},
             true},
            {NSSTR("public.utf8-plain-text"),
             ns::NSDragOperationCopy,
             false,
             {"entered 1", "updated 2", "prepare 2", "ended 2"},
             false},
            {NSSTR("public.utf8-plain-text"),
             ns::NSDragOperationNone,
             true,
             {"entered 1", "updated 2", "exited 2", "ended 2"},
             false},
            {NSSTR("public.png"), ns::NSDragOperationCopy, true, {}, false},
    };
    for (const Case& each : cases) {
        Ref<TextDropWindow> window = TextDropWindow::make(each.answer, each.agrees);
        standin::appkit::IncomingDrag drag(window.get(), pasteboardOf("Other drag", each.type),
                                           ns::NSDragOperationEvery);
        drag.moveTo(NSMakePoint(1, 0));
        drag.moveTo(NSMakePoint(2, 0));

        EXPECT_EQ(drag.drop(), each.performed);
        EXPECT_EQ(window->heard, each.heard);
    }
}

TEST(DraggingTest, ADragNeedsItemsAndAnEventAndWritesItsItemsToTheDragPasteboard) {
    ns::NSAutoreleasePool pool;
    standin::appkit::takeDraggingSessions();
    Ref<ns::NSView> view =
            Ref<ns::NSView>::adopt(ns::NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 10, 10)));
    ns::NSPasteboardItem* text = ns::autoreleased(ns::NSPasteboardItem::alloc()->init());
    text->setStringForType(NSSTR("dragged"), NSSTR("public.utf8-plain-text"));
    Ref<ns::NSDraggingItem> item =
            Ref<ns::NSDraggingItem>::adopt(ns::NSDraggingItem::alloc()->initWithPasteboardWriter(text));
    ns::NSEvent* event = ns::NSEvent::mouseEventWithType(ns::NSEventTypeLeftMouseDragged, NSMakePoint(0, 0),
                                                         0, 1, 0, nullptr, 0, 1, 1);

    EXPECT_THROW(view->beginDraggingSessionWithItems(ns::NSArray::array(), event, nullptr), ns::Exception);
    EXPECT_THROW(view->beginDraggingSessionWithItems(ns::NSArray::arrayWithObjects({item.get()}), nullptr,
                                                     nullptr),
                 ns::Exception);
    ns::NSDraggingSession* session =
            view->beginDraggingSessionWithItems(ns::NSArray::arrayWithObjects({item.get()}), event, nullptr);

    EXPECT_EQ(standin::appkit::takeDraggingSessions().size(), 1u);
    ns::NSPasteboard* drag = session->draggingPasteboard();
    EXPECT_STREQ(drag->name()->UTF8String(), NSPasteboardNameDrag->UTF8String());
    ASSERT_NE(drag->stringForType(NSSTR("public.utf8-plain-text")), nullptr);
    EXPECT_STREQ(drag->stringForType(NSSTR("public.utf8-plain-text"))->UTF8String(), "dragged");
}

}  // namespace
