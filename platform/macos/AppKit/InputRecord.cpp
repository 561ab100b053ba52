#include "InputRecord.h"

#include <utility>

namespace ns {

InputRecord& inputRecord() {
    static auto* record = new InputRecord();
    return *record;
}

InputRecord::DeviceState InputRecord::deviceState() {
    std::lock_guard<std::mutex> hold(mLock);
    return mDeviceState;
}

void InputRecord::setDeviceState(const DeviceState& state) {
    std::lock_guard<std::mutex> hold(mLock);
    mDeviceState = state;
}

NSEvent* InputRecord::currentEvent() {
    std::lock_guard<std::mutex> hold(mLock);
    return mCurrentEvent.get();
}

void InputRecord::setCurrentEvent(NSEvent* event) {
    std::lock_guard<std::mutex> hold(mLock);
    mCurrentEvent = Ref<NSEvent>::retain(event);
}

void InputRecord::postEvent(NSEvent* event, bool atStart) {
    std::lock_guard<std::mutex> hold(mLock);
    if (atStart) {
        mQueue.push_front(Ref<NSEvent>::retain(event));
    } else {
        mQueue.push_back(Ref<NSEvent>::retain(event));
    }
}

NSEvent* InputRecord::nextEvent(NSEventMask mask, bool dequeue) {
    std::lock_guard<std::mutex> hold(mLock);
    for (auto queued = mQueue.begin(); queued != mQueue.end(); ++queued) {
        NSEvent* event = queued->get();
        if ((mask & (1ull << event->type())) == 0) {
            continue;
        }
        autoreleased(retained(event));
        if (dequeue) {
            mQueue.erase(queued);
        }
        return event;
    }
    return nullptr;
}

void InputRecord::discardEvents() {
    std::lock_guard<std::mutex> hold(mLock);
    mQueue.clear();
    mCurrentEvent = nullptr;
}

NSInteger InputRecord::nextDragSequenceNumber() {
    std::lock_guard<std::mutex> hold(mLock);
    return ++mLastDragSequenceNumber;
}

void InputRecord::addDraggingSession(NSDraggingSession* session) {
    std::lock_guard<std::mutex> hold(mLock);
    mSessions.push_back(Ref<NSDraggingSession>::retain(session));
}

std::vector<Ref<NSDraggingSession>> InputRecord::takeDraggingSessions() {
    std::lock_guard<std::mutex> hold(mLock);
    return std::exchange(mSessions, {});
}

void InputRecord::recordWindowDrag(NSInteger windowNumber) {
    std::lock_guard<std::mutex> hold(mLock);
    mWindowDrags.push_back(windowNumber);
}

std::vector<NSInteger> InputRecord::takeWindowDrags() {
    std::lock_guard<std::mutex> hold(mLock);
    return std::exchange(mWindowDrags, {});
}

}  // namespace ns
