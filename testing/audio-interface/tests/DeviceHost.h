#pragma once

#include <CoreMIDI/CoreMIDI.h>
#include <gtest/gtest.h>

#include <list>
#include <mutex>
#include <vector>

#include "SimulatedAudioInterface.h"
#include "standin/CoreMIDIControl.h"

namespace harlix::testing::test {

// The computer's side of the cable: sends requests to the device and keeps
// every packet it answers with.
class DeviceHost {
public:
    explicit DeviceHost(const SimulatedAudioInterface& device) : mDestination(device.destination()) {
        EXPECT_EQ(MIDIClientCreate(CFSTR("Host"), nullptr, nullptr, &mClient), noErr);
        EXPECT_EQ(MIDIInputPortCreateWithBlock(mClient, CFSTR("Replies"), &mPort,
                                               [this](const MIDIPacketList* list, void*) { record(list); }),
                  noErr);
        EXPECT_EQ(MIDIPortConnectSource(mPort, device.source(), nullptr), noErr);
    }

    ~DeviceHost() { MIDIClientDispose(mClient); }

    // Sends one request, then waits until what is due by now has arrived.
    void send(const Bytes& request) {
        sendWithoutWaiting(request);
        standin::midi::waitUntilIdle();
    }

    void sendWithoutWaiting(const Bytes& request) {
        Sent& sent = mSent.emplace_back();
        sent.bytes = request;
        sent.request.destination = mDestination;
        sent.request.data = sent.bytes.data();
        sent.request.bytesToSend = static_cast<UInt32>(sent.bytes.size());
        sent.request.completionProc = [](MIDISysexSendRequest* request) {
            static_cast<Sent*>(request->completionRefCon)->unsent = static_cast<int>(request->bytesToSend);
        };
        sent.request.completionRefCon = &sent;
        ASSERT_EQ(MIDISendSysex(&sent.request), noErr);
    }

    // For each request sent, in order: the bytes left unsent when it completed, or -1 while pending.
    std::vector<int> unsentCounts() {
        standin::midi::waitUntilIdle();
        std::vector<int> counts;
        for (const Sent& sent : mSent) {
            counts.push_back(sent.unsent);
        }
        return counts;
    }

    std::vector<std::vector<Bytes>> packetsByList() {
        std::lock_guard<std::mutex> hold(mLock);
        return mLists;
    }

    // Everything received, cut into messages: each F0 begins one, each F7 ends one.
    std::vector<Bytes> messages() {
        std::vector<Bytes> messages;
        bool open = false;
        for (const std::vector<Bytes>& list : packetsByList()) {
            for (const Bytes& packet : list) {
                for (std::uint8_t byte : packet) {
                    if (byte == 0xF0 || !open) {
                        messages.emplace_back();
                    }
                    messages.back().push_back(byte);
                    open = byte != 0xF7;
                }
            }
        }
        return messages;
    }

private:
    struct Sent {
        Bytes bytes;
        MIDISysexSendRequest request{};
        int unsent = -1;
    };

    void record(const MIDIPacketList* list) {
        std::vector<Bytes> packets;
        const MIDIPacket* packet = &list->packet[0];
        for (UInt32 i = 0; i < list->numPackets; ++i) {
            packets.emplace_back(packet->data, packet->data + packet->length);
            packet = MIDIPacketNext(packet);
        }
        std::lock_guard<std::mutex> hold(mLock);
        mLists.push_back(std::move(packets));
    }

    MIDIEndpointRef mDestination;
    MIDIClientRef mClient = 0;
    MIDIPortRef mPort = 0;
    // A list, so that requests keep their place while the stand-in holds them.
    std::list<Sent> mSent;
    std::mutex mLock;
    std::vector<std::vector<Bytes>> mLists;
};

}  // namespace harlix::testing::test
