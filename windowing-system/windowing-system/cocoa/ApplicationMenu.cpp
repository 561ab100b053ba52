#include "ApplicationMenu.h"

using ns::NSMenu;
using ns::NSMenuItem;
using ns::NSString;
using ns::Ref;

namespace {

Ref<NSMenu> newMenu() {
    return Ref<NSMenu>::adopt(NSMenu::alloc()->initWithTitle(NSString::string()));
}

void addItem(NSMenu* menu, NSString* title, const char* action, NSString* keyEquivalent,
             ns::NSApplication* target) {
    auto item = Ref<NSMenuItem>::adopt(NSMenuItem::alloc()->initWithTitle(title, action, keyEquivalent));
    item->setTarget(target);
    menu->addItem(item.get());
}

}  // namespace

void installApplicationMenu(ns::NSApplication* application, NSString* name) {
    Ref<NSMenu> mainMenu = newMenu();
    auto applicationItem =
            Ref<NSMenuItem>::adopt(NSMenuItem::alloc()->initWithTitle(name, nullptr, NSString::string()));
    mainMenu->addItem(applicationItem.get());
    application->setMainMenu(mainMenu.get());

    Ref<NSMenu> applicationMenu = newMenu();
    applicationItem->setSubmenu(applicationMenu.get());
    addItem(applicationMenu.get(), NSSTR("Hide ")->stringByAppendingString(name), "hide:", NSSTR("h"),
            application);
    addItem(applicationMenu.get(), NSSTR("Hide Others"), "hideOtherApplications:", NSSTR("h"), application);
    applicationMenu->itemAtIndex(1)->setKeyEquivalentModifierMask(ns::NSEventModifierFlagCommand |
                                                                  ns::NSEventModifierFlagOption);
    addItem(applicationMenu.get(), NSSTR("Show All"), "unhideAllApplications:", NSString::string(),
            application);
    applicationMenu->itemAtIndex(2)->setKeyEquivalentModifierMask(0);
    applicationMenu->addItem(NSMenuItem::separatorItem());
    addItem(applicationMenu.get(), NSSTR("Quit ")->stringByAppendingString(name), "terminate:", NSSTR("q"),
            application);
}
