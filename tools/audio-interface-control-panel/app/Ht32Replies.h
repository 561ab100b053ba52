#pragma once

#include <cstdint>
#include <exception>
#include <variant>
#include <vector>

// The replies of the HT32 boot loader, decoded from messages without their
// 0xF0 and 0xF7.

namespace ht32 {

struct FirmwareVersionResponse {
    uint16_t version;
};

struct BootModeResponse {
    bool ok;
};

struct FlashBlockResponse {
    bool ok;
};

struct ChecksumResponse {
    uint16_t checksum;
};

using Response =
        std::variant<FirmwareVersionResponse, BootModeResponse, FlashBlockResponse, ChecksumResponse>;

// A message that is not a valid reply of the protocol.
class InvalidResponseSysex : public std::exception {};

// Throws InvalidResponseSysex when the header, the checksum, the length or the
// command id is not that of a reply.
Response parseResponse(const std::vector<uint8_t>& message);

}  // namespace ht32
