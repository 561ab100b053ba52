#pragma once

#include <CoreMIDI/CoreMIDI.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The test side of the CoreMIDI stand-in: make endpoints appear and go, play
// a device behind a destination, deliver packets from a source, make calls
// fail, and wait for the MIDI thread to finish what it has been given.
//
// Everything the stand-in does for the system (deliveries, sends, their
// completions) runs on its one MIDI thread, in the order it was asked for.
// Its time comes from a clock that is the steady clock unless a test stops it.

namespace standin::midi {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// Receives, on the MIDI thread, the bytes of each System Exclusive request
// sent to a destination, one call per request.
using DestinationHandler = std::function<void(std::span<const std::uint8_t> bytes)>;

// An endpoint without a manufacturer has no such property.
MIDI_STANDIN_EXPORT MIDIEndpointRef addSource(const std::string& name,
                                              const std::optional<std::string>& manufacturer);
MIDI_STANDIN_EXPORT MIDIEndpointRef addDestination(const std::string& name,
                                                   const std::optional<std::string>& manufacturer,
                                                   DestinationHandler handler = {});
// Replaces the handler of a destination; an empty one discards what is sent.
MIDI_STANDIN_EXPORT void setDestinationHandler(MIDIEndpointRef destination, DestinationHandler handler);
// The endpoint disappears: it is no longer listed, ports lose their connection
// to it, deliveries from it that have not started are dropped, and sends to it
// that have not gone out are completed unsent. May be called on the MIDI
// thread (a device that unplugs itself while it handles a request).
MIDI_STANDIN_EXPORT void removeEndpoint(MIDIEndpointRef endpoint);

struct DeliveryOptions {
    // Each packet arrives in a packet list of its own rather than all in one list.
    bool listPerPacket = false;
    // The delivery starts this long after it was asked for (on the stand-in's clock).
    Clock::duration delay{};
};

// Delivers the packets, in order, to every input port connected to the source,
// on the MIDI thread. Each packet holds 1 to 256 bytes.
MIDI_STANDIN_EXPORT void deliverPackets(MIDIEndpointRef source, std::vector<Bytes> packets,
                                        DeliveryOptions options = {});
// The bytes as one packet.
MIDI_STANDIN_EXPORT void deliver(MIDIEndpointRef source, Bytes bytes, DeliveryOptions options = {});
// The bytes cut into packets of at most packetSize bytes each.
MIDI_STANDIN_EXPORT std::vector<Bytes> splitIntoPackets(std::span<const std::uint8_t> bytes,
                                                        std::size_t packetSize);

// While held, sends to the destination stay queued and uncompleted (a device
// that stopped reading); releasing sends them in order.
MIDI_STANDIN_EXPORT void holdSends(MIDIEndpointRef destination);
MIDI_STANDIN_EXPORT void releaseSends(MIDIEndpointRef destination);
// Every request sent to the destination so far, in order, whether or not a
// handler took it; sends still held are not among them.
MIDI_STANDIN_EXPORT std::vector<Bytes> sentTo(MIDIEndpointRef destination);

enum class MidiFunction {
    clientCreate,
    clientDispose,
    inputPortCreate,
    portDispose,
    portConnectSource,
    portDisconnectSource,
    getNumberOfSources,
    getSource,
    getNumberOfDestinations,
    getDestination,
    objectGetStringProperty,
    sendSysex,
};

// After `after` further calls of function that behave normally, the next
// `times` calls fail with status and do nothing else. Calls that return no
// status (the endpoint counts and look-ups) return 0 instead.
MIDI_STANDIN_EXPORT void injectFailure(MidiFunction function, OSStatus status, int times = 1, int after = 0);
// Forgets every injected failure that has not happened yet.
MIDI_STANDIN_EXPORT void clearInjectedFailures();
// How often function has been called in this process, failed calls included.
MIDI_STANDIN_EXPORT unsigned callCount(MidiFunction function);

// The names of the clients and of the ports not yet disposed of, in the order
// they were made.
MIDI_STANDIN_EXPORT std::vector<std::string> liveClientNames();
MIDI_STANDIN_EXPORT std::vector<std::string> livePortNames();
// The number of ports connected to the source.
MIDI_STANDIN_EXPORT std::size_t connectionCount(MIDIEndpointRef source);

// Whether the caller is the stand-in's MIDI thread.
MIDI_STANDIN_EXPORT bool isMidiThread();
// Blocks until the MIDI thread has run everything that is due by the clock's
// present time, including work that this work asked for in turn. Not on the
// MIDI thread.
MIDI_STANDIN_EXPORT void waitUntilIdle();

// The stand-in's present time; packet time stamps are its nanoseconds.
MIDI_STANDIN_EXPORT Clock::time_point now();
// Stops the clock: it stands still until advanceClock moves it.
MIDI_STANDIN_EXPORT void useManualClock();
// Moves the stopped clock on, then waits until the work that fell due has run.
MIDI_STANDIN_EXPORT void advanceClock(Clock::duration step);
// With the clock stopped: when work is due now, waits until it has run and
// leaves the clock where it is; otherwise moves the clock on to the time the
// next work falls due, or to limit when that comes first (never back), and
// waits until the work due then has run. A test that waits for something on
// the stand-in's time calls it until what it waits for has come or limit is
// reached: events then happen at exactly their times, and no real time passes.
MIDI_STANDIN_EXPORT void advanceClockToNextWork(Clock::time_point limit);
// Lets the clock run with the steady clock again.
MIDI_STANDIN_EXPORT void useSteadyClock();

// Puts the stand-in back as a test found it: removes every endpoint the
// control side added, forgets injected failures, lets the clock run again and
// waits until idle. Clients and ports of the code under test are left alone.
MIDI_STANDIN_EXPORT void reset();

}  // namespace standin::midi
