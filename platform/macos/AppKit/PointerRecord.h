#pragma once

#include <Foundation/Foundation.h>

#include <mutex>
#include <vector>

namespace ns {

// The pointer's state that NSEvent reports, set by the control side, and the
// window drags that windows performed.
class PointerRecord {
public:
    NSUInteger pressedMouseButtons();
    void setPressedMouseButtons(NSUInteger mask);
    NSPoint mouseLocation();
    void setMouseLocation(NSPoint location);
    void recordWindowDrag(NSInteger windowNumber);
    std::vector<NSInteger> takeWindowDrags();

private:
    std::mutex mLock;
    NSUInteger mPressedMouseButtons = 0;
    NSPoint mMouseLocation{};
    std::vector<NSInteger> mWindowDrags;
};

PointerRecord& pointerRecord();

}  // namespace ns
