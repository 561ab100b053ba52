// Bytes from the audio interface: delivered in packets through the CoreMIDI
// stand-in to the receiver that assembles System Exclusive messages, and each
// message assembled parsed as a reply of the firmware-update protocol, as is
// the whole input. Whatever arrives, the receiver keeps no message longer than
// its bound and no more messages than its queue holds.
//
// Input: flags (bit 0: each packet in a packet list of its own), then
// packets, each one less than its length (1 to 256) and its bytes.

#include <standin/CoreMIDIControl.h>

#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "tools/audio-interface-control-panel/app/Ht32Replies.h"
#include "tools/audio-interface-control-panel/app/osx/CoreMidiReceiver.h"

namespace midi = standin::midi;

namespace {

void parse(const std::vector<uint8_t>& message) {
    try {
        ht32::parseResponse(message);
    } catch (const ht32::InvalidResponseSysex&) {
    }
}

MIDIEndpointRef deviceSource() {
    static const MIDIEndpointRef source = midi::addSource("DAW", "Harlix");
    return source;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const midi::DeliveryOptions options{.listPerPacket = (input.byte() & 1) != 0};
    const auto rest = input.rest();
    parse(std::vector<uint8_t>(rest.begin(), rest.end()));

    FuzzInput packetBytes(rest.data(), rest.size());
    std::vector<midi::Bytes> packets;
    while (!packetBytes.empty()) {
        const auto packet = packetBytes.bytes(size_t{packetBytes.byte()} + 1);
        if (!packet.empty()) {
            packets.emplace_back(packet.begin(), packet.end());
        }
    }
    // A receiver of its own, so that every input starts afresh.
    CoreMidiReceiver receiver(deviceSource());
    midi::deliverPackets(deviceSource(), std::move(packets), options);
    midi::waitUntilIdle();
    for (size_t read = 0;; ++read) {
        try {
            const std::vector<uint8_t> message = receiver.read(WaitClock::steady().now());
            fuzzCheck(message.size() + 2 <= CoreMidiReceiver::MAX_MESSAGE_LENGTH,
                      "no message is kept too long");
            fuzzCheck(read < CoreMidiReceiver::MAX_QUEUED_MESSAGES, "the queue holds no more than its bound");
            parse(message);
        } catch (const ReadTimeout&) {
            break;
        }
    }
    return 0;
}
