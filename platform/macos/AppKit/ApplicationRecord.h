#pragma once

#include <AppKit/NSWindow.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace ns {

// What the application did that the control side reads back, and its
// windows, front to back.
class ApplicationRecord {
public:
    void recordActivation(bool ignoringOtherApps);
    std::vector<bool> takeActivations();
    void recordOthersHidden();
    unsigned othersHiddenCount();

    void setTerminationHook(std::function<void()> hook);
    void terminateProcess();

    NSInteger nextWindowNumber();
    void addWindow(NSWindow* window);
    void removeWindow(NSWindow* window);
    void bringToFront(NSWindow* window);
    NSArray* windows();
    NSArray* orderedWindows();
    NSWindow* windowWithNumber(NSInteger windowNumber);
    // nil when no window is key.
    NSWindow* keyWindow();
    // The key window before the change.
    NSWindow* exchangeKeyWindow(NSWindow* window);

    void failNextWindowInit();
    // Whether a failure was asked for; it happens once.
    bool takeWindowInitFailure();

private:
    // Every window, or only those on screen; front to back, borrowed.
    NSArray* listWindows(bool visibleOnly);

    std::mutex mLock;
    std::vector<bool> mActivations;
    unsigned mOthersHidden = 0;
    std::function<void()> mTerminationHook;
    std::atomic<NSInteger> mLastWindowNumber{0};
    // Not retained: a window leaves the list when it is freed.
    std::vector<NSWindow*> mWindows;
    NSWindow* mKeyWindow = nullptr;
    std::atomic<bool> mFailsNextWindowInit{false};
};

ApplicationRecord& applicationRecord();

}  // namespace ns
