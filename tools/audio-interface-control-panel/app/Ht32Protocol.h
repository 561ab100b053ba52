#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/audio-interface-control-panel/app/MakerSettings.h"

// What requests and replies of the HT32 boot loader protocol share: the
// header, the command ids, the checksum and the packing of 8-bit data into
// 7-bit System Exclusive bytes.

namespace ht32 {

constexpr uint8_t SYSEX_START = 0xF0;
constexpr uint8_t SYSEX_END = 0xF7;
// Follows the manufacturer ID in every message of the protocol.
constexpr uint8_t HT32_PROTOCOL_BYTE = 0x35;

enum class CommandId : uint8_t {
    GetFirmwareVersion = 0x01,
    FlashBlock = 0x04,
    GetChecksum = 0x05,
    SetBootMode = 0x3F,
};

// The 8-bit sum of the bytes, masked to 7 bits.
uint8_t checksumOf(std::span<const uint8_t> bytes);

// Appends up to four data bytes as a byte of their top bits (bit i from byte
// i) followed by each byte without its top bit.
void appendPacked(std::vector<uint8_t>& message, std::span<const uint8_t> group);

}  // namespace ht32
