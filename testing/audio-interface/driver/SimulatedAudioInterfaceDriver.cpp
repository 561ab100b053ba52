// A device driver of the CoreMIDI, IOKit and CoreAudio stand-ins for whole
// programs (the application that `make run` starts, the Java-driven tests):
// plugs in one simulated audio interface that speaks with the maker's identity
// this build is configured with, for the life of the process. Whichever
// stand-in loads it first, it is loaded once, so all three meet one device.

#include "SimulatedAudioInterface.h"
#include "tools/audio-interface-control-panel/app/MakerSettings.h"

namespace harlix::testing::driver {

// Never destroyed: its endpoints must outlive whatever still talks to them at
// exit. Not static, so that the pointer is kept and the device stays reachable.
extern SimulatedAudioInterface* const pluggedInDevice;
SimulatedAudioInterface* const pluggedInDevice = new SimulatedAudioInterface({
        .manufacturerId = ht32::MANUFACTURER_ID,
        .manufacturerName = MIDI_COMPANY_NAME,
        .usb = {.hidServiceId = HID_SERVICE_ID},
});

}  // namespace harlix::testing::driver
