#include "tools/audio-interface-control-panel/app/osx/CoreMidiReceiver.h"

#include <stdexcept>

#include "base/core/Log.h"
#include "base/core/StringBuilder.h"

namespace {

constexpr uint8_t SYSEX_START = 0xF0;
constexpr uint8_t SYSEX_END = 0xF7;

}  // namespace

CoreMidiReceiver::CoreMidiReceiver(MIDIEndpointRef source, WaitClock& clock)
    : mSource(source), mClock(clock) {
    MIDIClientRef client = 0;
    if (MIDIClientCreate(CFSTR("Harlix Tavro Control Panel"), nullptr, nullptr, &client) != noErr) {
        throw std::runtime_error("Could not create MIDI client");
    }
    mClient.reset(client);
    MIDIPortRef port = 0;
    const auto readBlock = [this](const MIDIPacketList* packets, void*) { process(packets); };
    if (MIDIInputPortCreateWithBlock(client, CFSTR("Input"), &port, readBlock) != noErr) {
        throw std::runtime_error("Could not create MIDI input port");
    }
    mPort.reset(port);
    if (MIDIPortConnectSource(port, mSource, nullptr) != noErr) {
        throw std::runtime_error("Could not connect MIDI input port");
    }
}

CoreMidiReceiver::~CoreMidiReceiver() {
    MIDIPortDisconnectSource(mPort.get(), mSource);
    // Before the buffers go: a delivery in progress still uses them.
    mPort.reset();
    mClient.reset();
}

std::vector<uint8_t> CoreMidiReceiver::read(WaitClock::time_point deadline) {
    std::unique_lock locked(mLock);
    for (;;) {
        if (!mQueue.empty()) {
            std::vector<uint8_t> message = std::move(mQueue.front());
            mQueue.pop_front();
            return message;
        }
        if (mClock.now() >= deadline) {
            throw ReadTimeout();
        }
        mClock.waitUntil(mSignal, locked, deadline);
    }
}

void CoreMidiReceiver::process(const MIDIPacketList* packets) {
    const MIDIPacket* packet = &packets->packet[0];
    for (UInt32 i = 0; i < packets->numPackets; ++i) {
        process(packet);
        packet = MIDIPacketNext(packet);
    }
}

// A message may span packets. Whatever arrives between its 0xF0 and 0xF7 is
// part of it, even another message's bytes; such a message fails to decode.
void CoreMidiReceiver::process(const MIDIPacket* packet) {
    if (packet->length == 0) {
        return;
    }
    if (packet->data[0] == SYSEX_START) {
        mInMessage = true;
    }
    if (mInMessage && !mDroppingMessage) {
        if (mAssembly.size() + packet->length > MAX_MESSAGE_LENGTH) {
            base::core::StringBuilder line("System Exclusive message longer than ");
            base::core::logError(line + MAX_MESSAGE_LENGTH + " bytes dropped");
            mDroppingMessage = true;
            mAssembly.clear();
        } else {
            mAssembly.insert(mAssembly.end(), packet->data, packet->data + packet->length);
        }
    }
    if (packet->data[packet->length - 1] == SYSEX_END) {
        if (mDroppingMessage) {
            mDroppingMessage = false;
        } else if (mAssembly.size() < 2) {
            base::core::logError("Internal error: not enough sysex data");
        } else {
            addMessage(std::vector<uint8_t>(mAssembly.begin() + 1, mAssembly.end() - 1));
        }
        mInMessage = false;
        mAssembly.clear();
    }
}

void CoreMidiReceiver::addMessage(std::vector<uint8_t> message) {
    bool droppedOldest = false;
    {
        std::lock_guard locked(mLock);
        if (mQueue.size() == MAX_QUEUED_MESSAGES) {
            mQueue.pop_front();
            droppedOldest = true;
        }
        mQueue.push_back(std::move(message));
    }
    mSignal.notify_all();
    if (droppedOldest) {
        base::core::StringBuilder line("System Exclusive queue full (");
        base::core::logError(line + MAX_QUEUED_MESSAGES + " messages): oldest message dropped");
    }
}
