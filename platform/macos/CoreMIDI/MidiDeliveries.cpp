#include <chrono>
#include <stdexcept>
#include <utility>

#include "MidiServer.h"
#include "MidiThread.h"
#include "PacketList.h"

namespace standin::midi {

namespace {

constexpr std::size_t MAX_PACKET_SIZE = 256;

MIDITimeStamp timeStampOf(Clock::time_point time) {
    return static_cast<MIDITimeStamp>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count());
}

}  // namespace

void MidiServer::deliver(MIDIEndpointRef source, std::vector<Bytes> packets, DeliveryOptions options) {
    for (const Bytes& packet : packets) {
        if (packet.empty() || packet.size() > MAX_PACKET_SIZE) {
            throw std::invalid_argument("CoreMIDI stand-in: a packet holds 1 to 256 bytes");
        }
    }
    MidiThread::get().post(
            [this, source, packets = std::move(packets), listPerPacket = options.listPerPacket] {
                deliverNow(source, packets, listPerPacket);
            },
            options.delay);
}

void MidiServer::deliverNow(MIDIEndpointRef source, const std::vector<Bytes>& packets, bool listPerPacket) {
    std::vector<MIDIPortRef> ports;
    {
        std::lock_guard<std::mutex> hold(mLock);
        const Endpoint* endpoint = findEndpoint(source);
        if (endpoint == nullptr || !endpoint->isSource) {
            return;
        }
        for (const auto& [ref, port] : mPorts) {
            if (!port.disposing && port.connectionRefCons.contains(source)) {
                ports.push_back(ref);
            }
        }
    }

    const MIDITimeStamp timeStamp = timeStampOf(MidiThread::get().now());
    std::vector<PacketListBuffer> lists;
    if (listPerPacket) {
        for (const Bytes& packet : packets) {
            lists.emplace_back(std::span<const Bytes>(&packet, 1), timeStamp);
        }
    } else {
        lists.emplace_back(packets, timeStamp);
    }
    for (const PacketListBuffer& list : lists) {
        for (MIDIPortRef port : ports) {
            readIntoPort(port, source, list.get());
        }
    }
}

void MidiServer::readIntoPort(MIDIPortRef port, MIDIEndpointRef source, const MIDIPacketList* packets) {
    MIDIReadBlock read;
    void* connectionRefCon = nullptr;
    {
        std::lock_guard<std::mutex> hold(mLock);
        auto found = mPorts.find(port);
        if (found == mPorts.end() || found->second.disposing) {
            return;
        }
        auto connection = found->second.connectionRefCons.find(source);
        if (connection == found->second.connectionRefCons.end()) {
            return;
        }
        read = found->second.read;
        connectionRefCon = connection->second;
        ++found->second.readsInProgress;
    }
    read(packets, connectionRefCon);
    {
        std::lock_guard<std::mutex> hold(mLock);
        // A port disposed of by its own read is gone already.
        auto found = mPorts.find(port);
        if (found != mPorts.end()) {
            --found->second.readsInProgress;
        }
    }
    mCallReturned.notify_all();
}

}  // namespace standin::midi
