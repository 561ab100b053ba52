#include <AppKit/NSApplication.h>
#include <AppKit/NSMenu.h>

#include <mutex>

ns::NSApplication* NSApp = nullptr;

namespace ns {

NSApplication* NSApplication::sharedApplication() {
    return sharedApplicationOfClass<NSApplication>();
}

NSApplication* NSApplication::sharedApplicationMadeBy(NSApplication* (*make)()) {
    static std::once_flag made;
    std::call_once(made, [make] { NSApp = make(); });
    return NSApp;
}

void NSApplication::setMainMenu(NSMenu* menu) {
    mMainMenu = Ref<NSMenu>::retain(menu);
}

}  // namespace ns
