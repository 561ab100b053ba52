#include "ApplicationRecord.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ns {

ApplicationRecord& applicationRecord() {
    static auto* record = new ApplicationRecord();
    return *record;
}

void ApplicationRecord::recordActivation(bool ignoringOtherApps) {
    std::lock_guard<std::mutex> hold(mLock);
    mActivations.push_back(ignoringOtherApps);
}

std::vector<bool> ApplicationRecord::takeActivations() {
    std::lock_guard<std::mutex> hold(mLock);
    return std::exchange(mActivations, {});
}

void ApplicationRecord::recordOthersHidden() {
    std::lock_guard<std::mutex> hold(mLock);
    ++mOthersHidden;
}

unsigned ApplicationRecord::othersHiddenCount() {
    std::lock_guard<std::mutex> hold(mLock);
    return mOthersHidden;
}

void ApplicationRecord::setTerminationHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> hold(mLock);
    mTerminationHook = std::move(hook);
}

void ApplicationRecord::terminateProcess() {
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> hold(mLock);
        hook = mTerminationHook;
    }
    if (!hook) {
        std::exit(0);
    }
    hook();
}

NSInteger ApplicationRecord::nextWindowNumber() {
    return ++mLastWindowNumber;
}

void ApplicationRecord::addWindow(NSWindow* window) {
    std::lock_guard<std::mutex> hold(mLock);
    mWindows.push_back(window);
}

void ApplicationRecord::removeWindow(NSWindow* window) {
    std::lock_guard<std::mutex> hold(mLock);
    std::erase(mWindows, window);
    if (mKeyWindow == window) {
        mKeyWindow = nullptr;
    }
}

void ApplicationRecord::bringToFront(NSWindow* window) {
    std::lock_guard<std::mutex> hold(mLock);
    auto found = std::find(mWindows.begin(), mWindows.end(), window);
    if (found != mWindows.end()) {
        std::rotate(mWindows.begin(), found, found + 1);
    }
}

NSArray* ApplicationRecord::windows() {
    return listWindows(false);
}

NSArray* ApplicationRecord::orderedWindows() {
    return listWindows(true);
}

NSArray* ApplicationRecord::listWindows(bool visibleOnly) {
    NSMutableArray* windows = NSMutableArray::array();
    std::lock_guard<std::mutex> hold(mLock);
    for (NSWindow* window : mWindows) {
        if (!visibleOnly || window->isVisible()) {
            windows->addObject(window);
        }
    }
    return windows;
}

NSWindow* ApplicationRecord::windowWithNumber(NSInteger windowNumber) {
    std::lock_guard<std::mutex> hold(mLock);
    auto found = std::find_if(mWindows.begin(), mWindows.end(), [windowNumber](NSWindow* window) {
        return window->windowNumber() == windowNumber;
    });
    return found == mWindows.end() ? nullptr : *found;
}

NSWindow* ApplicationRecord::keyWindow() {
    std::lock_guard<std::mutex> hold(mLock);
    return mKeyWindow;
}

NSWindow* ApplicationRecord::exchangeKeyWindow(NSWindow* window) {
    std::lock_guard<std::mutex> hold(mLock);
    return std::exchange(mKeyWindow, window);
}

void ApplicationRecord::failNextWindowInit() {
    mFailsNextWindowInit.store(true);
}

bool ApplicationRecord::takeWindowInitFailure() {
    return mFailsNextWindowInit.exchange(false);
}

}  // namespace ns
