#include "PacketList.h"

#include <cstddef>
#include <cstring>

namespace standin::midi {

namespace {

constexpr std::size_t PACKET_ALIGNMENT = alignof(MIDIPacket);
static_assert(PACKET_ALIGNMENT == 8, "MIDIPacketNext rounds up to 8 bytes");

constexpr std::size_t roundUpToPacketAlignment(std::size_t size) {
    return (size + PACKET_ALIGNMENT - 1) & ~(PACKET_ALIGNMENT - 1);
}

// Where each field of a packet is, from the start of the packet.
constexpr std::size_t TIME_STAMP_AT = offsetof(MIDIPacket, timeStamp);
constexpr std::size_t LENGTH_AT = offsetof(MIDIPacket, length);
constexpr std::size_t DATA_AT = offsetof(MIDIPacket, data);

}  // namespace

PacketListBuffer::PacketListBuffer(std::span<const Bytes> packets, MIDITimeStamp timeStamp) {
    std::size_t size = offsetof(MIDIPacketList, packet);
    for (const Bytes& packet : packets) {
        size = roundUpToPacketAlignment(size + DATA_AT + packet.size());
    }
    mStorage.assign((size + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t), 0);

    auto* memory = reinterpret_cast<unsigned char*>(mStorage.data());
    const auto count = static_cast<UInt32>(packets.size());
    std::memcpy(memory + offsetof(MIDIPacketList, numPackets), &count, sizeof count);
    std::size_t at = offsetof(MIDIPacketList, packet);
    for (const Bytes& packet : packets) {
        const auto length = static_cast<UInt16>(packet.size());
        std::memcpy(memory + at + TIME_STAMP_AT, &timeStamp, sizeof timeStamp);
        std::memcpy(memory + at + LENGTH_AT, &length, sizeof length);
        std::memcpy(memory + at + DATA_AT, packet.data(), packet.size());
        at = roundUpToPacketAlignment(at + DATA_AT + packet.size());
    }
}

}  // namespace standin::midi
