#include "standin/CoreMIDIControl.h"

#include <algorithm>
#include <utility>

#include "MidiServer.h"
#include "MidiThread.h"

namespace standin::midi {

MIDIEndpointRef addSource(const std::string& name, const std::optional<std::string>& manufacturer) {
    return MidiServer::get().addEndpoint(true, name, manufacturer, {});
}

MIDIEndpointRef addDestination(const std::string& name, const std::optional<std::string>& manufacturer,
                               DestinationHandler handler) {
    return MidiServer::get().addEndpoint(false, name, manufacturer, std::move(handler));
}

void setDestinationHandler(MIDIEndpointRef destination, DestinationHandler handler) {
    MidiServer::get().setHandler(destination, std::move(handler));
}

void removeEndpoint(MIDIEndpointRef endpoint) {
    MidiServer::get().removeEndpoint(endpoint);
}

void deliverPackets(MIDIEndpointRef source, std::vector<Bytes> packets, DeliveryOptions options) {
    MidiServer::get().deliver(source, std::move(packets), options);
}

void deliver(MIDIEndpointRef source, Bytes bytes, DeliveryOptions options) {
    std::vector<Bytes> packets;
    packets.push_back(std::move(bytes));
    MidiServer::get().deliver(source, std::move(packets), options);
}

std::vector<Bytes> splitIntoPackets(std::span<const std::uint8_t> bytes, std::size_t packetSize) {
    std::vector<Bytes> packets;
    for (std::size_t start = 0; start < bytes.size(); start += packetSize) {
        const std::size_t size = std::min(packetSize, bytes.size() - start);
        packets.emplace_back(bytes.begin() + start, bytes.begin() + start + size);
    }
    return packets;
}

void holdSends(MIDIEndpointRef destination) {
    MidiServer::get().holdSends(destination);
}

void releaseSends(MIDIEndpointRef destination) {
    MidiServer::get().releaseSends(destination);
}

std::vector<Bytes> sentTo(MIDIEndpointRef destination) {
    return MidiServer::get().sentTo(destination);
}

std::vector<std::string> liveClientNames() {
    return MidiServer::get().clientNames();
}

std::vector<std::string> livePortNames() {
    return MidiServer::get().portNames();
}

std::size_t connectionCount(MIDIEndpointRef source) {
    return MidiServer::get().connectionCount(source);
}

bool isMidiThread() {
    return MidiThread::get().isCurrent();
}

void waitUntilIdle() {
    MidiThread::get().waitUntilIdle();
}

Clock::time_point now() {
    return MidiThread::get().now();
}

void useManualClock() {
    MidiThread::get().useManualClock();
}

void advanceClock(Clock::duration step) {
    MidiThread::get().advanceClock(step);
}

void advanceClockToNextWork(Clock::time_point limit) {
    MidiThread::get().advanceClockToNextWork(limit);
}

void useSteadyClock() {
    MidiThread::get().useSteadyClock();
}

void reset() {
    clearInjectedFailures();
    useSteadyClock();
    for (bool sources : {true, false}) {
        for (MIDIEndpointRef endpoint : MidiServer::get().endpoints(sources)) {
            removeEndpoint(endpoint);
        }
    }
    waitUntilIdle();
}

}  // namespace standin::midi
