#pragma once

#include <CoreMIDI/CoreMIDI.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "tools/audio-interface-control-panel/app/MidiTransport.h"
#include "tools/audio-interface-control-panel/app/osx/CoreMidiObjects.h"

// Listens to one source with a MIDI client and input port of its own, and
// assembles the System Exclusive messages that arrive, on CoreMIDI's thread,
// for the reader's thread. What a device sends is bounded here, whatever it
// sends: a message longer than MAX_MESSAGE_LENGTH is dropped, and a full
// queue drops its oldest message; each drop is logged.
class CoreMidiReceiver final : public IReceiver {
public:
    // Bytes of one message, 0xF0 and 0xF7 included: far above the protocol's
    // largest (a block request of 51 bytes).
    static constexpr std::size_t MAX_MESSAGE_LENGTH = 1024;
    // Messages waiting for the reader, who wants one reply per request.
    static constexpr std::size_t MAX_QUEUED_MESSAGES = 256;

    // Throws std::runtime_error when the client or port cannot be made or
    // connected. Reads wait on the clock.
    explicit CoreMidiReceiver(MIDIEndpointRef source, WaitClock& clock = WaitClock::steady());
    // Not while a read is waiting.
    ~CoreMidiReceiver() override;
    CoreMidiReceiver(const CoreMidiReceiver&) = delete;
    CoreMidiReceiver& operator=(const CoreMidiReceiver&) = delete;

    std::vector<uint8_t> read(WaitClock::time_point deadline) override;

    // On CoreMIDI's thread: the bytes received.
    void process(const MIDIPacketList* packets);
    void process(const MIDIPacket* packet);
    void addMessage(std::vector<uint8_t> message);

private:
    MIDIEndpointRef mSource;
    WaitClock& mClock;
    MidiClientOwner mClient;
    MidiPortOwner mPort;
    // Touched only on CoreMIDI's thread.
    bool mInMessage = false;
    // The message being received has grown too long: the rest of it, up to
    // its 0xF7, is not kept.
    bool mDroppingMessage = false;
    std::vector<uint8_t> mAssembly;
    // Whole messages without 0xF0 and 0xF7, oldest first.
    std::mutex mLock;
    std::condition_variable mSignal;
    std::deque<std::vector<uint8_t>> mQueue;
};
