// A program that never adds a device itself finds the simulated audio
// interface that its environment names, and answers from it; a driver that
// cannot be loaded is skipped.

#include <CoreMIDI/CoreMIDI.h>
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "standin/CoreMIDIControl.h"
#include "tools/audio-interface-control-panel/app/MakerSettings.h"

namespace {

using standin::midi::Bytes;

// A message of the protocol for this build's manufacturer ID: F0, the ID, 0x35,
// the body, then the sum of all bytes before it (7 bits) and F7.
Bytes message(std::initializer_list<Byte> body) {
    Bytes bytes{0xF0, ht32::MANUFACTURER_ID[0], ht32::MANUFACTURER_ID[1], ht32::MANUFACTURER_ID[2], 0x35};
    bytes.insert(bytes.end(), body);
    unsigned sum = 0;
    for (Byte byte : bytes) {
        sum += byte;
    }
    bytes.push_back(static_cast<Byte>(sum & 0x7F));
    bytes.push_back(0xF7);
    return bytes;
}

bool hasName(MIDIEndpointRef endpoint, const char* text) {
    CFStringRef name = nullptr;
    if (MIDIObjectGetStringProperty(endpoint, kMIDIPropertyName, &name) != noErr) {
        return false;
    }
    CFStringRef expected = CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
    const bool equal = CFEqual(name, expected);
    CFRelease(expected);
    CFRelease(name);
    return equal;
}

TEST(DriverTest, TheDevicesDawPortAnswersTheVersionRequest) {
    ASSERT_EQ(MIDIGetNumberOfSources(), 1u);
    ASSERT_EQ(MIDIGetNumberOfDestinations(), 1u);
    const MIDIEndpointRef source = MIDIGetSource(0);
    const MIDIEndpointRef destination = MIDIGetDestination(0);
    EXPECT_TRUE(hasName(source, "DAW"));
    EXPECT_TRUE(hasName(destination, "DAW"));

    MIDIClientRef client = 0;
    MIDIPortRef port = 0;
    std::mutex lock;
    Bytes received;
    ASSERT_EQ(MIDIClientCreate(CFSTR("Driver test"), nullptr, nullptr, &client), noErr);
    ASSERT_EQ(MIDIInputPortCreateWithBlock(client, CFSTR("Input"), &port,
                                           [&](const MIDIPacketList* list, void*) {
                                               std::lock_guard<std::mutex> hold(lock);
                                               const MIDIPacket& packet = list->packet[0];
                                               received.assign(packet.data, packet.data + packet.length);
                                           }),
              noErr);
    ASSERT_EQ(MIDIPortConnectSource(port, source, nullptr), noErr);
    // The version request (command 1, no payload) and its reply: version 0x0203.
    const Bytes request = message({0x01, 0x00});
    MIDISysexSendRequest send{};
    send.destination = destination;
    send.data = request.data();
    send.bytesToSend = static_cast<UInt32>(request.size());
    ASSERT_EQ(MIDISendSysex(&send), noErr);
    standin::midi::waitUntilIdle();

    std::lock_guard<std::mutex> hold(lock);
    EXPECT_EQ(received, message({0x01, 0x02, 0x02, 0x03}));
    MIDIClientDispose(client);
}

}  // namespace
