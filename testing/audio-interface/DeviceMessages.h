#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "SimulatedAudioInterface.h"

// The device's side of the message formats: reading the requests it is sent
// and writing its replies. Every message is F0, the three-byte manufacturer
// ID, 0x35, a command, a count, the payload, a checksum and F7; the checksum
// is the sum of every byte before it, F0 included, masked to seven bits.
namespace harlix::testing::device {

using ManufacturerId = std::array<std::uint8_t, 3>;

constexpr std::size_t BLOCK_MESSAGE_SIZE = 51;

struct Request {
    DeviceCommand command;
    // setBootMode: 1 enter the boot loader, 0 leave it.
    std::uint8_t bootModePayload = 0;
    // flashBlock: the block number and its bytes.
    unsigned block = 0;
    std::array<std::uint8_t, SimulatedAudioInterface::BLOCK_SIZE> data{};
    // getChecksum: how many bytes from the start of the flash memory to sum.
    std::uint32_t length = 0;
};

enum class Reading {
    // A well-formed request of a known command.
    request,
    // A block message of the right size whose count or checksum is wrong: the
    // boot loader asks for it again by refusing it.
    damagedBlock,
    // Anything else: not for this device, or not understood.
    ignored,
};

// What one whole message (F0 to F7) says; request is filled in for `request`,
// and its block number for `damagedBlock`.
Reading readRequest(std::span<const std::uint8_t> message, const ManufacturerId& id, Request& request);

std::uint8_t checksumOf(std::span<const std::uint8_t> bytes);
// Sets the checksum of a whole message (the byte before F7) to cover what precedes it.
void resealChecksum(Bytes& message);

Bytes makeReply(const ManufacturerId& id, DeviceCommand command, std::span<const std::uint8_t> payload);
Bytes versionReply(const ManufacturerId& id, std::uint16_t version);
Bytes statusReply(const ManufacturerId& id, DeviceCommand command, std::uint8_t status);
Bytes checksumReply(const ManufacturerId& id, std::uint16_t checksum);

}  // namespace harlix::testing::device
