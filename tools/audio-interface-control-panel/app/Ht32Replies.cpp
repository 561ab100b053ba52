#include "tools/audio-interface-control-panel/app/Ht32Replies.h"

#include <algorithm>

#include "tools/audio-interface-control-panel/app/Ht32Protocol.h"

namespace ht32 {

namespace {

// Manufacturer ID, protocol byte, command id and payload size precede the payload.
constexpr size_t PAYLOAD_OFFSET = 6;

bool hasHeader(const std::vector<uint8_t>& message) {
    return message.size() > 4 &&
           std::equal(MANUFACTURER_ID.begin(), MANUFACTURER_ID.end(), message.begin()) &&
           message[3] == HT32_PROTOCOL_BYTE;
}

// The receiver has stripped the 0xF0 that the sender's checksum includes.
bool hasValidChecksum(const std::vector<uint8_t>& message) {
    unsigned sum = SYSEX_START;
    for (size_t i = 0; i + 1 < message.size(); ++i) {
        sum += message[i];
    }
    return (sum & 0x7F) == message.back();
}

// The payload of a message whose size byte and length both say size.
const uint8_t* payloadOf(const std::vector<uint8_t>& message, size_t size) {
    if (message.size() != PAYLOAD_OFFSET + size + 1 || message[5] != size) {
        throw InvalidResponseSysex();
    }
    return message.data() + PAYLOAD_OFFSET;
}

// A data byte sent without its top bit, which came in the byte of high bits.
uint8_t withTopBit(uint8_t lowBits, uint8_t highBits, unsigned index) {
    return static_cast<uint8_t>(lowBits | (((highBits >> index) & 1) << 7));
}

}  // namespace

Response parseResponse(const std::vector<uint8_t>& message) {
    if (!hasHeader(message) || !hasValidChecksum(message)) {
        throw InvalidResponseSysex();
    }
    switch (static_cast<CommandId>(message[4])) {
        case CommandId::GetFirmwareVersion: {
            const uint8_t* payload = payloadOf(message, 2);
            return FirmwareVersionResponse{static_cast<uint16_t>(payload[0] * 256 + payload[1])};
        }
        case CommandId::SetBootMode:
            return BootModeResponse{payloadOf(message, 1)[0] == 0};
        case CommandId::FlashBlock:
            return FlashBlockResponse{payloadOf(message, 1)[0] == 0};
        case CommandId::GetChecksum: {
            const uint8_t* payload = payloadOf(message, 3);
            return ChecksumResponse{static_cast<uint16_t>(withTopBit(payload[1], payload[0], 0) +
                                                          256 * withTopBit(payload[2], payload[0], 1))};
        }
    }
    throw InvalidResponseSysex();
}

}  // namespace ht32
