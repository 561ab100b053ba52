#pragma once

#include <Foundation/Foundation.h>

#include <atomic>

namespace ns {

// A window of the application. It is numbered when it is made and listed by
// the application (NSApplication::orderedWindows) from then until it goes.
class NS_STANDIN_EXPORT NSWindow : public NSObject {
public:
    static NSWindow* alloc();
    NSWindow* init();

    // Unique in the process, from 1 on.
    NSInteger windowNumber() const { return mWindowNumber; }
    bool isVisible() const { return mIsVisible.load(); }

    // Shows the window in front of the others.
    void orderFront(NSObject* sender);
    void orderOut(NSObject* sender);
    // Orders the window out; the window stays listed until it is freed.
    void close();

protected:
    NSWindow();
    ~NSWindow() override;

private:
    const NSInteger mWindowNumber;
    std::atomic<bool> mIsVisible{false};
};

}  // namespace ns
