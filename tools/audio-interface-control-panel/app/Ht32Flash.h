#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "tools/audio-interface-control-panel/app/Ht32Errors.h"
#include "tools/audio-interface-control-panel/app/WaitClock.h"

// Updating the firmware of the audio interface's HT32 microcontroller.

namespace ht32 {

// The end block after the image takes the next block number, which must
// still fit in 14 bits: 16383 data blocks of 32 bytes.
constexpr size_t MAX_IMAGE_SIZE = 16383 * 32;

// Called with the fraction done, from 0 to 1, on the updating thread.
using ProgressCallback = std::function<void(float)>;

// The waits of an update and the clock they run on. Tests give a clock of
// their own; everything else uses the defaults.
struct Timing {
    // From writing a request to giving up on its reply.
    std::chrono::milliseconds replyTimeout{1000};
    // Given to the boot loader after it was enabled, before the first block.
    std::chrono::milliseconds bootLoaderStartTime{100};
    WaitClock* clock = &WaitClock::steady();
};

// Writes the image to the device and verifies it by its checksum. Throws
// DeviceNotFoundError, IoError, VerificationError or ImageTooLargeError; after
// an error the device may be left in its boot loader. An empty progress is
// not called.
void flash(std::span<const uint8_t> image, const ProgressCallback& progress, const Timing& timing = {});

// The device's firmware version. Throws DeviceNotFoundError or IoError.
uint16_t getFirmwareVersion(const Timing& timing = {});

}  // namespace ht32
