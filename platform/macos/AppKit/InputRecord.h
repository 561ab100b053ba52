#pragma once

#include <AppKit/NSDragging.h>
#include <AppKit/NSEvent.h>

#include <deque>
#include <mutex>
#include <vector>

namespace ns {

// The input side of the application: the state of the input devices, the
// event being handled, the queue of events not yet handled, the drags the
// application started, which the control side reads back and plays, and the
// windows that followed the pointer (performWindowDragWithEvent:).
class InputRecord {
public:
    struct DeviceState {
        NSUInteger pressedMouseButtons = 0;
        NSEventModifierFlags modifierFlags = 0;
        NSPoint mouseLocation{};
    };
    DeviceState deviceState();
    void setDeviceState(const DeviceState& state);

    NSEvent* currentEvent();
    void setCurrentEvent(NSEvent* event);
    void postEvent(NSEvent* event, bool atStart);
    // Borrowed through the calling thread's pool; nil when none matches.
    NSEvent* nextEvent(NSEventMask mask, bool dequeue);
    void discardEvents();

    // Drags started and drags from elsewhere share one numbering, from 1 on.
    NSInteger nextDragSequenceNumber();
    void addDraggingSession(NSDraggingSession* session);
    std::vector<Ref<NSDraggingSession>> takeDraggingSessions();

    void recordWindowDrag(NSInteger windowNumber);
    std::vector<NSInteger> takeWindowDrags();

private:
    std::mutex mLock;
    DeviceState mDeviceState;
    Ref<NSEvent> mCurrentEvent;
    std::deque<Ref<NSEvent>> mQueue;
    NSInteger mLastDragSequenceNumber = 0;
    std::vector<Ref<NSDraggingSession>> mSessions;
    std::vector<NSInteger> mWindowDrags;
};

InputRecord& inputRecord();

}  // namespace ns
