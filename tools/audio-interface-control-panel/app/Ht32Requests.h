#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/audio-interface-control-panel/app/Ht32Protocol.h"

// The requests sent to the HT32 boot loader, as whole System Exclusive
// messages from 0xF0 to 0xF7.

namespace ht32 {

constexpr size_t BLOCK_SIZE = 32;
// Block numbers travel in two 7-bit bytes.
constexpr unsigned BLOCK_NUMBER_LIMIT = 1u << 14;

// Header, command id, payload size, payload, checksum; the payload is below
// 128 bytes, each of 7 bits.
std::vector<uint8_t> getCommandSysEx(CommandId id, std::span<const uint8_t> payload);

// GetChecksum over the first imageSize bytes written.
std::vector<uint8_t> getChecksumSysEx(uint32_t imageSize);

// FlashBlock: the 14-bit block number, then its 32 bytes packed in eight groups.
std::vector<uint8_t> getFlashBlockSysEx(unsigned block, std::span<const uint8_t, BLOCK_SIZE> data);

}  // namespace ht32
