// Preloaded into the control panel that `make run` starts: attaches a
// simulated audio interface to the CoreMIDI stand-in as the process starts,
// speaking with the maker's identity that the build is configured with.

#include "SimulatedAudioInterface.h"
#include "tools/audio-interface-control-panel/app/MakerSettings.h"

namespace {

// Lives as long as the process: the MIDI thread may still serve it while the
// process exits.
[[maybe_unused]] const harlix::testing::SimulatedAudioInterface* const ATTACHED_INTERFACE =
        new harlix::testing::SimulatedAudioInterface({
                .manufacturerId = ht32::MANUFACTURER_ID,
                .manufacturerName = MIDI_COMPANY_NAME,
        });

}  // namespace
