#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <vector>

#include "tools/audio-interface-control-panel/app/WaitClock.h"

// Whole System Exclusive messages to and from the audio interface's MIDI port
// named "DAW".

// Hands out the messages received, oldest first, without their 0xF0 and 0xF7.
class IReceiver {
public:
    virtual ~IReceiver() = default;
    // Waits for a message until the deadline (on the receiver's clock);
    // throws ReadTimeout when none came.
    virtual std::vector<uint8_t> read(WaitClock::time_point deadline) = 0;
};

// Sends whole System Exclusive messages, 0xF0 to 0xF7.
class ITransmitter {
public:
    virtual ~ITransmitter() = default;
    // Returns when the message has been sent, or has failed to be (which only
    // the log tells).
    virtual void write(std::span<const uint8_t> message) = 0;
};

class ReadTimeout : public std::exception {
public:
    const char* what() const noexcept override { return "Timeout waiting for response"; }
};

// The interface's source and destination, found by their manufacturer and
// name; empty (after an error line in the log) when missing or not usable.
// The receiver waits for messages on the given clock.
std::unique_ptr<IReceiver> createReceiver(WaitClock& clock = WaitClock::steady());
std::unique_ptr<ITransmitter> createTransmitter();
