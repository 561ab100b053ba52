#pragma once

#include <optional>

#include "standin/CoreMIDIControl.h"

namespace standin::midi {

// Counts a call of function and hands out the failure a test injected for it,
// if this call is to fail; the call then returns it and does nothing else.
std::optional<OSStatus> interceptCall(MidiFunction function);

}  // namespace standin::midi
