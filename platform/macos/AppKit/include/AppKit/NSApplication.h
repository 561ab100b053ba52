#pragma once

#include <Foundation/Foundation.h>

namespace ns {

class NSMenu;

// The application: one object per process, NSApp once it is made.
class NS_STANDIN_EXPORT NSApplication : public NSObject {
public:
    // The application, made on the first call; lives as long as the process.
    static NSApplication* sharedApplication();

    NSMenu* mainMenu() const { return mMainMenu.get(); }
    void setMainMenu(NSMenu* menu);

protected:
    NSApplication() = default;

    // The shared application, made as an object of class T when none exists
    // yet: what sharedApplication of a subclass answers.
    template <typename T>
    static NSApplication* sharedApplicationOfClass() {
        return sharedApplicationMadeBy([]() -> NSApplication* { return new T(); });
    }

private:
    static NSApplication* sharedApplicationMadeBy(NSApplication* (*make)());

    Ref<NSMenu> mMainMenu;
};

}  // namespace ns

// The shared application; nil until it is made.
NS_STANDIN_EXPORT extern ns::NSApplication* NSApp;
