// A program that never adds a device itself finds the simulated audio
// interface that its environment names, and answers from it; a driver that
// cannot be loaded is skipped.

#include <CoreMIDI/CoreMIDI.h>
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "standin/CoreMIDIControl.h"

namespace {

using standin::midi::Bytes;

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
    // The default device's version request and reply: version 0x0203.
    static const Byte request[] = {0xF0, 0x00, 0x21, 0x5C, 0x35, 0x01, 0x00, 0x23, 0xF7};
    MIDISysexSendRequest send{};
    send.destination = destination;
    send.data = request;
    send.bytesToSend = sizeof request;
    ASSERT_EQ(MIDISendSysex(&send), noErr);
    standin::midi::waitUntilIdle();

    std::lock_guard<std::mutex> hold(lock);
    EXPECT_EQ(received, (Bytes{0xF0, 0x00, 0x21, 0x5C, 0x35, 0x01, 0x02, 0x02, 0x03, 0x2A, 0xF7}));
    MIDIClientDispose(client);
}

}  // namespace
