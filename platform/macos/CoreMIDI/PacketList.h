#pragma once

#include <CoreMIDI/CoreMIDI.h>

#include <cstdint>
#include <span>
#include <vector>

#include "standin/CoreMIDIControl.h"

namespace standin::midi {

// The memory of one packet list, laid out as MIDIPacketNext walks it.
class PacketListBuffer {
public:
    PacketListBuffer(std::span<const Bytes> packets, MIDITimeStamp timeStamp);

    const MIDIPacketList* get() const { return reinterpret_cast<const MIDIPacketList*>(mStorage.data()); }

private:
    // Whole 64-bit words, so that the list starts at a boundary fit for its packets.
    std::vector<std::uint64_t> mStorage;
};

}  // namespace standin::midi
