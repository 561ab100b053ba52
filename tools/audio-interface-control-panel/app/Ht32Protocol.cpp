#include "tools/audio-interface-control-panel/app/Ht32Protocol.h"

#include "base/core/Debug.h"

namespace ht32 {

uint8_t checksumOf(std::span<const uint8_t> bytes) {
    uint8_t sum = 0;
    for (uint8_t byte : bytes) {
        sum = static_cast<uint8_t>(sum + byte);
    }
    return sum & 0x7F;
}

void appendPacked(std::vector<uint8_t>& message, std::span<const uint8_t> group) {
    HX_ASSERT(group.size() <= 4, "a packed group holds at most four bytes");
    uint8_t topBits = 0;
    for (size_t i = 0; i < group.size(); ++i) {
        topBits |= static_cast<uint8_t>((group[i] >> 7) << i);
    }
    message.push_back(topBits);
    for (uint8_t byte : group) {
        message.push_back(byte & 0x7F);
    }
}

}  // namespace ht32
