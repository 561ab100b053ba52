// The AppKit stand-in's application, main menu and workspace.

#include <AppKit/AppKit.h>
#include <gtest/gtest.h>
#include <standin/AppKitControl.h>

#include <algorithm>
#include <vector>

namespace {

TEST(ApplicationTest, TheSharedApplicationIsMadeOnceAndIsNSApp) {
    ns::NSApplication* application = ns::NSApplication::sharedApplication();

    EXPECT_EQ(NSApp, application);
    EXPECT_EQ(ns::NSApplication::sharedApplication(), application);
}

TEST(ApplicationTest, OnlyTheMainMenuHasTheMenuBarsHeight) {
    ns::NSAutoreleasePool pool;
    ns::Ref<ns::NSMenu> mainMenu = ns::Ref<ns::NSMenu>::adopt(ns::NSMenu::alloc()->initWithTitle(NSSTR("")));
    ns::Ref<ns::NSMenu> other =
            ns::Ref<ns::NSMenu>::adopt(ns::NSMenu::alloc()->initWithTitle(NSSTR("Other")));
    ns::NSApplication::sharedApplication()->setMainMenu(mainMenu.get());
    standin::appkit::setMenuBarHeight(37);

    EXPECT_EQ(mainMenu->menuBarHeight(), 37);
    EXPECT_EQ(other->menuBarHeight(), 0);
    EXPECT_STREQ(other->title()->UTF8String(), "Other");

    ns::NSApplication::sharedApplication()->setMainMenu(nullptr);
    standin::appkit::setMenuBarHeight(24);
    EXPECT_EQ(mainMenu->menuBarHeight(), 0);
}

TEST(ApplicationTest, TheWorkspaceHasANotificationCentreOfItsOwn) {
    ns::NSNotificationCenter* center = ns::NSWorkspace::sharedWorkspace()->notificationCenter();

    ASSERT_NE(center, nullptr);
    EXPECT_EQ(ns::NSWorkspace::sharedWorkspace()->notificationCenter(), center);
    EXPECT_NE(center, ns::NSNotificationCenter::defaultCenter());
}

// The numbers of the windows in the list, in its order, among those of the test.
std::vector<NSInteger> numbersAmong(ns::NSArray* list, const std::vector<ns::NSWindow*>& ours) {
    std::vector<NSInteger> numbers;
    for (ns::NSObject* object : *list) {
        auto* window = static_cast<ns::NSWindow*>(object);
        if (std::find(ours.begin(), ours.end(), window) != ours.end()) {
            numbers.push_back(window->windowNumber());
        }
    }
    return numbers;
}

TEST(ApplicationTest, OrderedWindowsAreThoseOnScreenFrontToBackAndWindowsAreAll) {
    ns::NSAutoreleasePool pool;
    ns::NSApplication* application = ns::NSApplication::sharedApplication();
    const auto first = ns::Ref<ns::NSWindow>::adopt(ns::NSWindow::alloc()->init());
    const auto second = ns::Ref<ns::NSWindow>::adopt(ns::NSWindow::alloc()->init());
    const auto never = ns::Ref<ns::NSWindow>::adopt(ns::NSWindow::alloc()->init());
    const std::vector<ns::NSWindow*> ours = {first.get(), second.get(), never.get()};

    first->orderFront(nullptr);
    second->orderFront(nullptr);
    EXPECT_EQ(numbersAmong(application->orderedWindows(), ours),
              (std::vector<NSInteger>{second->windowNumber(), first->windowNumber()}));

    second->orderOut(nullptr);
    EXPECT_EQ(numbersAmong(application->orderedWindows(), ours),
              std::vector<NSInteger>{first->windowNumber()});
    EXPECT_EQ(numbersAmong(application->windows(), ours).size(), 3u) << "ordered out or never shown";
}

TEST(ApplicationTest, OnlyTheNextWindowIsRefusedByTheWindowServer) {
    ns::NSAutoreleasePool pool;
    standin::appkit::failNextWindowInit();

    ns::NSWindow* refused = ns::NSWindow::alloc();
    EXPECT_THROW(refused->init(), ns::Exception);
    refused->release();
    ns::NSWindow* made = ns::NSWindow::alloc();
    EXPECT_NO_THROW(made->init());
    made->release();
}

}  // namespace
