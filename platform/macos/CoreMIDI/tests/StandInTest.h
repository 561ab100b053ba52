#pragma once

#include <CoreMIDI/CoreMIDI.h>
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "standin/CoreFoundationControl.h"
#include "standin/CoreMIDIControl.h"

namespace standin::midi::test {

// Leaves the stand-in as it found it and checks that no string was leaked.
class StandInTest : public ::testing::Test {
protected:
    void SetUp() override { mLiveStringsBefore = standin::cf::liveObjectCount(); }
    void TearDown() override {
        reset();
        EXPECT_EQ(standin::cf::liveObjectCount(), mLiveStringsBefore) << "a string was leaked";
    }

private:
    CFIndex mLiveStringsBefore = 0;
};

// Whether the string holds the UTF-8 text.
inline bool holdsText(CFStringRef string, const char* text) {
    CFStringRef expected = CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
    const bool equal = CFEqual(string, expected);
    CFRelease(expected);
    return equal;
}

// What one call of a read procedure received.
struct ReceivedList {
    std::vector<Bytes> packets;
    std::vector<MIDITimeStamp> timeStamps;
    void* sourceRefCon = nullptr;
    bool onMidiThread = false;
};

// Copies out every packet list that reaches an input port.
class PacketRecorder {
public:
    void record(const MIDIPacketList* list, void* sourceRefCon) {
        ReceivedList received{{}, {}, sourceRefCon, isMidiThread()};
        const MIDIPacket* packet = &list->packet[0];
        for (UInt32 i = 0; i < list->numPackets; ++i) {
            received.packets.emplace_back(packet->data, packet->data + packet->length);
            received.timeStamps.push_back(packet->timeStamp);
            packet = MIDIPacketNext(packet);
        }
        std::lock_guard<std::mutex> hold(mLock);
        mLists.push_back(std::move(received));
    }

    std::vector<ReceivedList> lists() {
        std::lock_guard<std::mutex> hold(mLock);
        return mLists;
    }

    // The packets of every list, in order, as lists of packets.
    std::vector<std::vector<Bytes>> packetsByList() {
        std::vector<std::vector<Bytes>> packets;
        for (const ReceivedList& list : lists()) {
            packets.push_back(list.packets);
        }
        return packets;
    }

    MIDIReadBlock block() {
        return [this](const MIDIPacketList* list, void* sourceRefCon) { record(list, sourceRefCon); };
    }

private:
    std::mutex mLock;
    std::vector<ReceivedList> mLists;
};

}  // namespace standin::midi::test
