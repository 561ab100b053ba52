#include "tools/audio-interface-control-panel/app/Ht32Requests.h"

#include "base/core/Debug.h"

namespace ht32 {

namespace {

std::vector<uint8_t> startMessage(CommandId id) {
    std::vector<uint8_t> message{SYSEX_START};
    message.insert(message.end(), MANUFACTURER_ID.begin(), MANUFACTURER_ID.end());
    message.push_back(HT32_PROTOCOL_BYTE);
    message.push_back(static_cast<uint8_t>(id));
    return message;
}

std::vector<uint8_t> endMessage(std::vector<uint8_t> message) {
    message.push_back(checksumOf(message));
    message.push_back(SYSEX_END);
    return message;
}

}  // namespace

std::vector<uint8_t> getCommandSysEx(CommandId id, std::span<const uint8_t> payload) {
    HX_ASSERT(payload.size() < 128, "the payload size must fit in one 7-bit byte");
    std::vector<uint8_t> message = startMessage(id);
    message.push_back(static_cast<uint8_t>(payload.size()));
    message.insert(message.end(), payload.begin(), payload.end());
    return endMessage(std::move(message));
}

std::vector<uint8_t> getChecksumSysEx(uint32_t imageSize) {
    const uint8_t littleEndian[] = {
            static_cast<uint8_t>(imageSize),
            static_cast<uint8_t>(imageSize >> 8),
            static_cast<uint8_t>(imageSize >> 16),
            static_cast<uint8_t>(imageSize >> 24),
    };
    std::vector<uint8_t> payload;
    appendPacked(payload, littleEndian);
    return getCommandSysEx(CommandId::GetChecksum, payload);
}

std::vector<uint8_t> getFlashBlockSysEx(unsigned block, std::span<const uint8_t, BLOCK_SIZE> data) {
    HX_ASSERT(block < BLOCK_NUMBER_LIMIT, "block numbers have 14 bits");
    std::vector<uint8_t> message = startMessage(CommandId::FlashBlock);
    message.push_back(block & 0x7F);
    message.push_back((block >> 7) & 0x7F);
    message.push_back(static_cast<uint8_t>(BLOCK_SIZE));
    for (size_t offset = 0; offset < BLOCK_SIZE; offset += 4) {
        appendPacked(message, data.subspan(offset, 4));
    }
    return endMessage(std::move(message));
}

}  // namespace ht32
