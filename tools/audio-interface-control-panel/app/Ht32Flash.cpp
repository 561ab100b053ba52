#include "tools/audio-interface-control-panel/app/Ht32Flash.h"

#include "tools/audio-interface-control-panel/app/Ht32Flasher.h"

namespace ht32 {

namespace {

// The interface's port pair, the receiver looked for first.
Ht32Flasher openFlasher(const Timing& timing) {
    std::unique_ptr<IReceiver> receiver = createReceiver(*timing.clock);
    std::unique_ptr<ITransmitter> transmitter = createTransmitter();
    return Ht32Flasher(std::move(receiver), std::move(transmitter), timing);
}

}  // namespace

void flash(std::span<const uint8_t> image, const ProgressCallback& progress, const Timing& timing) {
    // Refused before the ports are opened: the device sees nothing of it.
    if (image.size() > MAX_IMAGE_SIZE) {
        throw ImageTooLargeError(image.size());
    }
    openFlasher(timing).flash(image, progress);
}

uint16_t getFirmwareVersion(const Timing& timing) {
    return openFlasher(timing).getFirmwareVersion();
}

}  // namespace ht32
