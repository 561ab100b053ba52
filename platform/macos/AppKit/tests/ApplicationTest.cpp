// The AppKit stand-in's application, main menu and workspace.

#include <AppKit/AppKit.h>
#include <gtest/gtest.h>
#include <standin/AppKitControl.h>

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

}  // namespace
