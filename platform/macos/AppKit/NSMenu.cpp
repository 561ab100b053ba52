#include <AppKit/NSApplication.h>
#include <AppKit/NSMenu.h>
#include <standin/AppKitControl.h>

#include <atomic>

namespace ns {

namespace {

std::atomic<CGFloat> menuBarHeightInPoints{24};

}  // namespace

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

}  // namespace ns

namespace standin::appkit {

void setMenuBarHeight(CGFloat height) {
    ns::menuBarHeightInPoints.store(height);
}

}  // namespace standin::appkit
