#include <standin/AppKitEvents.h>

#include "InputRecord.h"

namespace standin::appkit {

void setPressedMouseButtons(NSUInteger buttons) {
    ns::InputRecord::DeviceState state = ns::inputRecord().deviceState();
    state.pressedMouseButtons = buttons;
    ns::inputRecord().setDeviceState(state);
}

void setModifierFlags(ns::NSEventModifierFlags flags) {
    ns::InputRecord::DeviceState state = ns::inputRecord().deviceState();
    state.modifierFlags = flags;
    ns::inputRecord().setDeviceState(state);
}

void setMouseLocation(NSPoint location) {
    ns::InputRecord::DeviceState state = ns::inputRecord().deviceState();
    state.mouseLocation = location;
    ns::inputRecord().setDeviceState(state);
}

void setCurrentEvent(ns::NSEvent* event) {
    ns::inputRecord().setCurrentEvent(event);
}

void discardEvents() {
    ns::inputRecord().discardEvents();
}

void sendEvent(const ns::NSEvent::Description& description) {
    ns::NSAutoreleasePool pool;
    if (description.window != nullptr) {
        description.window->sendEvent(ns::NSEvent::eventWithDescription(description));
    }
}

std::vector<NSInteger> takeWindowDrags() {
    return ns::inputRecord().takeWindowDrags();
}

}  // namespace standin::appkit
