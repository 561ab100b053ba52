// A CoreMIDI stand-in device driver that plugs in one simulated audio
// interface, with its default settings, for the life of the process.

#include "SimulatedAudioInterface.h"

namespace harlix::testing::driver {

// Never destroyed: its endpoints must outlive whatever still talks to them at
// exit. Not static, so that the pointer is kept and the device stays reachable.
extern SimulatedAudioInterface* const pluggedInDevice;
SimulatedAudioInterface* const pluggedInDevice = new SimulatedAudioInterface();

}  // namespace harlix::testing::driver
