#pragma once

#include <cstdint>
#include <vector>

#include "tools/audio-interface-control-panel/app/MakerSettings.h"

// Messages of the firmware-update protocol written out for tests: the
// header, the given body (command id onwards) and the checksum, the 7-bit sum
// of every byte before it from 0xF0 on.

namespace ht32::testing {

using Bytes = std::vector<uint8_t>;

inline uint8_t checksumFrom(uint32_t sumBefore, const Bytes& bytes) {
    for (uint8_t byte : bytes) {
        sumBefore += byte;
    }
    return sumBefore & 0x7F;
}

// A request as sent, 0xF0 to 0xF7.
inline Bytes request(const Bytes& body) {
    Bytes message{0xF0, MANUFACTURER_ID[0], MANUFACTURER_ID[1], MANUFACTURER_ID[2], 0x35};
    message.insert(message.end(), body.begin(), body.end());
    message.push_back(checksumFrom(0, message));
    message.push_back(0xF7);
    return message;
}

// A reply as the receiver hands it out: without 0xF0 and 0xF7, the checksum
// still counting the 0xF0.
inline Bytes reply(const Bytes& body) {
    Bytes message{MANUFACTURER_ID[0], MANUFACTURER_ID[1], MANUFACTURER_ID[2], 0x35};
    message.insert(message.end(), body.begin(), body.end());
    message.push_back(checksumFrom(0xF0, message));
    return message;
}

}  // namespace ht32::testing
