#include <AppKit/NSApplication.h>
#include <AppKit/NSMenu.h>
#include <standin/AppKitControl.h>

#include <atomic>

namespace ns {

namespace {

std::atomic<CGFloat> menuBarHeightInPoints{24};

}  // namespace

NSMenu::NSMenu() : mItems(Ref<NSMutableArray>::retain(NSMutableArray::array())) {}

NSMenu* NSMenu::alloc() {
    return new NSMenu();
}

NSMenu* NSMenu::initWithTitle(NSString* title) {
    mTitle = Ref<NSString>::retain(title);
    return this;
}

CGFloat NSMenu::menuBarHeight() const {
    return NSApp != nullptr && NSApp->mainMenu() == this ? menuBarHeightInPoints.load() : 0;
}

void NSMenu::addItem(NSMenuItem* item) {
    mItems->addObject(item);
}

NSInteger NSMenu::numberOfItems() const {
    return static_cast<NSInteger>(mItems->count());
}

NSMenuItem* NSMenu::itemAtIndex(NSInteger index) const {
    if (index < 0) {
        throw Exception(NSRangeException, "menu item index below 0");
    }
    return static_cast<NSMenuItem*>(mItems->objectAtIndex(static_cast<NSUInteger>(index)));
}

NSMenuItem* NSMenuItem::alloc() {
    return new NSMenuItem();
}

NSMenuItem* NSMenuItem::initWithTitle(NSString* title, const char* action, NSString* keyEquivalent) {
    mTitle = Ref<NSString>::retain(title);
    mAction = action;
    mKeyEquivalent = Ref<NSString>::retain(keyEquivalent);
    return this;
}

NSMenuItem* NSMenuItem::separatorItem() {
    auto* separator = new NSMenuItem();
    separator->mTitle = Ref<NSString>::retain(NSString::string());
    separator->mKeyEquivalent = separator->mTitle;
    separator->mModifierMask = 0;
    separator->mIsSeparator = true;
    return autoreleased(separator);
}

void NSMenuItem::setSubmenu(NSMenu* submenu) {
    mSubmenu = Ref<NSMenu>::retain(submenu);
}

}  // namespace ns

namespace standin::appkit {

void setMenuBarHeight(CGFloat height) {
    ns::menuBarHeightInPoints.store(height);
}

}  // namespace standin::appkit
