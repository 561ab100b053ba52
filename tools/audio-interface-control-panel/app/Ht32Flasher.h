#pragma once

#include <memory>
#include <optional>
#include <span>

#include "tools/audio-interface-control-panel/app/Ht32Flash.h"
#include "tools/audio-interface-control-panel/app/Ht32Replies.h"
#include "tools/audio-interface-control-panel/app/Ht32Requests.h"
#include "tools/audio-interface-control-panel/app/MidiTransport.h"

namespace ht32 {

// One conversation with the device's boot loader over its MIDI port pair, for
// one update or version query.
class Ht32Flasher {
public:
    // Throws DeviceNotFoundError when either port is missing.
    Ht32Flasher(std::unique_ptr<IReceiver> receiver, std::unique_ptr<ITransmitter> transmitter,
                const Timing& timing);

    uint16_t getFirmwareVersion();
    void flash(std::span<const uint8_t> image, const ProgressCallback& progress);
    void flashSingleBlock(unsigned block, std::span<const uint8_t, BLOCK_SIZE> data);

private:
    // The first reply of type T written before the reply timeout; other
    // replies and messages that are no reply are skipped.
    template <class T>
    std::optional<T> awaitResponse();
    // As awaitResponse; no reply is an IoError.
    template <class T>
    T waitForResponse();

    bool setBootMode(bool enabled);
    void flashBlocks(std::span<const uint8_t> image, const ProgressCallback& progress);
    void verify(std::span<const uint8_t> image);

    // Declared first, so the transmitter is released before it.
    std::unique_ptr<IReceiver> mReceiver;
    std::unique_ptr<ITransmitter> mTransmitter;
    Timing mTiming;
};

}  // namespace ht32
