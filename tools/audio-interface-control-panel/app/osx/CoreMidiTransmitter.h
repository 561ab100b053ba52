#pragma once

#include <CoreMIDI/CoreMIDI.h>

#include "tools/audio-interface-control-panel/app/MidiTransport.h"

// Sends System Exclusive messages to one destination, which it does not own.
class CoreMidiTransmitter final : public ITransmitter {
public:
    // A message takes milliseconds to go out; a send that has not completed
    // after this long is taken as failed.
    static constexpr std::chrono::milliseconds SEND_TIMEOUT{2000};

    explicit CoreMidiTransmitter(MIDIEndpointRef destination,
                                 std::chrono::milliseconds sendTimeout = SEND_TIMEOUT)
        : mDestination(destination), mSendTimeout(sendTimeout) {}

    // Returns when CoreMIDI has sent the message, or when the send failed or
    // timed out, which only the log tells.
    void write(std::span<const uint8_t> message) override;

private:
    MIDIEndpointRef mDestination;
    std::chrono::milliseconds mSendTimeout;
};
