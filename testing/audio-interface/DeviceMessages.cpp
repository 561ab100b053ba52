#include "DeviceMessages.h"

#include <algorithm>
#include <numeric>

namespace harlix::testing::device {

namespace {

constexpr std::uint8_t START = 0xF0;
constexpr std::uint8_t END = 0xF7;
constexpr std::uint8_t DEVICE_FAMILY = 0x35;
// F0, the manufacturer ID and the family byte; the command follows.
constexpr std::size_t COMMAND_AT = 5;
constexpr std::size_t COUNT_AT = 6;
constexpr std::size_t PAYLOAD_AT = 7;
// In a block message, the block number's low and high seven bits take the count's place.
constexpr std::size_t BLOCK_NUMBER_AT = 6;
// The smallest message: header, command, count, checksum, F7.
constexpr std::size_t EMPTY_MESSAGE_SIZE = 9;
constexpr std::size_t BLOCK_COUNT_AT = 8;
constexpr std::size_t BLOCK_DATA_AT = 9;
constexpr std::size_t GROUP_SIZE = 5;

bool isData(std::uint8_t byte) {
    return byte < 0x80;
}

// Five 7-bit bytes carry four 8-bit ones: the first holds their top bits, bit i for byte i.
void unpackGroup(std::span<const std::uint8_t, GROUP_SIZE> group, std::uint8_t* into) {
    for (std::size_t i = 0; i < 4; ++i) {
        into[i] = static_cast<std::uint8_t>(group[1 + i] | (((group[0] >> i) & 1) << 7));
    }
}

bool hasCount(std::span<const std::uint8_t> message, std::size_t count) {
    return message.size() == EMPTY_MESSAGE_SIZE + count && message[COUNT_AT] == count;
}

Reading readBlock(std::span<const std::uint8_t> message, bool checksumOk, Request& request) {
    if (message.size() != BLOCK_MESSAGE_SIZE) {
        return Reading::ignored;
    }
    request.block = message[BLOCK_NUMBER_AT] | (message[BLOCK_NUMBER_AT + 1] << 7);
    if (!checksumOk || message[BLOCK_COUNT_AT] != SimulatedAudioInterface::BLOCK_SIZE) {
        return Reading::damagedBlock;
    }
    for (std::size_t group = 0; group < SimulatedAudioInterface::BLOCK_SIZE / 4; ++group) {
        unpackGroup(message.subspan(BLOCK_DATA_AT + group * GROUP_SIZE).first<GROUP_SIZE>(),
                    request.data.data() + group * 4);
    }
    return Reading::request;
}

}  // namespace

std::uint8_t checksumOf(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u) & 0x7F);
}

void resealChecksum(Bytes& message) {
    const std::size_t checksumAt = message.size() - 2;
    message[checksumAt] = checksumOf(std::span(message).first(checksumAt));
}

Reading readRequest(std::span<const std::uint8_t> message, const ManufacturerId& id, Request& request) {
    if (message.size() < EMPTY_MESSAGE_SIZE || message.front() != START || message.back() != END ||
        !std::equal(id.begin(), id.end(), message.begin() + 1) || message[4] != DEVICE_FAMILY ||
        !std::all_of(message.begin() + 1, message.end() - 1, isData)) {
        return Reading::ignored;
    }
    const std::size_t checksumAt = message.size() - 2;
    const bool checksumOk = checksumOf(message.first(checksumAt)) == message[checksumAt];
    request.command = static_cast<DeviceCommand>(message[COMMAND_AT]);
    switch (request.command) {
        case DeviceCommand::flashBlock:
            return readBlock(message, checksumOk, request);
        case DeviceCommand::getFirmwareVersion:
            return checksumOk && hasCount(message, 0) ? Reading::request : Reading::ignored;
        case DeviceCommand::setBootMode:
            if (!checksumOk || !hasCount(message, 1) || message[PAYLOAD_AT] > 1) {
                return Reading::ignored;
            }
            request.bootModePayload = message[PAYLOAD_AT];
            return Reading::request;
        case DeviceCommand::getChecksum: {
            if (!checksumOk || !hasCount(message, 5)) {
                return Reading::ignored;
            }
            std::uint8_t length[4];
            unpackGroup(message.subspan(PAYLOAD_AT).first<GROUP_SIZE>(), length);
            request.length =
                    length[0] | (length[1] << 8) | (length[2] << 16) | (std::uint32_t{length[3]} << 24);
            return Reading::request;
        }
    }
    return Reading::ignored;
}

Bytes makeReply(const ManufacturerId& id, DeviceCommand command, std::span<const std::uint8_t> payload) {
    Bytes reply{START,
                id[0],
                id[1],
                id[2],
                DEVICE_FAMILY,
                static_cast<std::uint8_t>(command),
                static_cast<std::uint8_t>(payload.size())};
    reply.insert(reply.end(), payload.begin(), payload.end());
    reply.push_back(checksumOf(reply));
    reply.push_back(END);
    return reply;
}

Bytes versionReply(const ManufacturerId& id, std::uint16_t version) {
    const std::uint8_t payload[] = {static_cast<std::uint8_t>(version >> 8),
                                    static_cast<std::uint8_t>(version & 0xFF)};
    return makeReply(id, DeviceCommand::getFirmwareVersion, payload);
}

Bytes statusReply(const ManufacturerId& id, DeviceCommand command, std::uint8_t status) {
    const std::uint8_t payload[] = {status};
    return makeReply(id, command, payload);
}

// The two bytes of the sum travel as a short group: their top bits first, then each masked.
Bytes checksumReply(const ManufacturerId& id, std::uint16_t checksum) {
    const auto low = static_cast<std::uint8_t>(checksum & 0xFF);
    const auto high = static_cast<std::uint8_t>(checksum >> 8);
    const std::uint8_t payload[] = {static_cast<std::uint8_t>((low >> 7) | ((high >> 7) << 1)),
                                    static_cast<std::uint8_t>(low & 0x7F),
                                    static_cast<std::uint8_t>(high & 0x7F)};
    return makeReply(id, DeviceCommand::getChecksum, payload);
}

}  // namespace harlix::testing::device
