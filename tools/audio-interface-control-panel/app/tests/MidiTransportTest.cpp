// The CoreMIDI transport against the CoreMIDI stand-in: assembling System
// Exclusive messages from packets, reading them with deadlines, sending, and
// finding the interface's ports.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "standin/CoreFoundationControl.h"
#include "standin/CoreMIDIControl.h"
#include "threads/BoundedWaits.h"
#include "tools/audio-interface-control-panel/app/MakerSettings.h"
#include "tools/audio-interface-control-panel/app/osx/CoreMidiReceiver.h"
#include "tools/audio-interface-control-panel/app/osx/CoreMidiTransmitter.h"
#include "tools/audio-interface-control-panel/app/tests/LogCapture.h"
#include "tools/audio-interface-control-panel/app/tests/StandInWaitClock.h"

namespace midi = standin::midi;
using midi::Bytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

namespace {

class MidiTransportTest : public ::testing::Test {
protected:
    void SetUp() override { midi::reset(); }
    void TearDown() override { midi::reset(); }
};

void awaitMidiIdle() {
    harlix::testing::withinBound("the MIDI thread to deliver everything", [] { midi::waitUntilIdle(); });
}

// What the receiver has queued, once the MIDI thread has delivered everything.
std::vector<Bytes> queuedMessages(IReceiver& receiver) {
    awaitMidiIdle();
    std::vector<Bytes> messages;
    for (;;) {
        try {
            messages.push_back(receiver.read(std::chrono::steady_clock::now()));
        } catch (const ReadTimeout&) {
            return messages;
        }
    }
}

// A message of `length` bytes, 0xF0 and 0xF7 included, with payload bytes of `fill`.
Bytes sysexOfLength(std::size_t length, uint8_t fill) {
    Bytes message(length, fill);
    message.front() = 0xF0;
    message.back() = 0xF7;
    return message;
}

// The bytes in packets of at most 256 bytes, as a device would send a long message.
std::vector<Bytes> inPackets(const Bytes& bytes) {
    std::vector<Bytes> packets;
    for (std::size_t at = 0; at < bytes.size(); at += 256) {
        packets.emplace_back(bytes.begin() + at, bytes.begin() + std::min(at + 256, bytes.size()));
    }
    return packets;
}

template <class... Lists>
std::vector<Bytes> joined(const Lists&... lists) {
    std::vector<Bytes> all;
    (all.insert(all.end(), lists.begin(), lists.end()), ...);
    return all;
}

constexpr const char* TOO_LONG = "error System Exclusive message longer than 1024 bytes dropped";
constexpr const char* QUEUE_FULL = "error System Exclusive queue full (256 messages): oldest message dropped";

struct AssemblyCase {
    const char* name;
    std::vector<Bytes> packets;
    bool listPerPacket;
    std::vector<Bytes> messages;
    std::vector<std::string> logLines;
};

class AssemblyTest : public MidiTransportTest, public ::testing::WithParamInterface<AssemblyCase> {};

TEST_P(AssemblyTest, QueuesWholeMessagesWithoutStartAndEnd) {
    const MIDIEndpointRef source = midi::addSource("DAW", MIDI_COMPANY_NAME);
    CoreMidiReceiver receiver(source);
    LogCapture log;

    midi::deliverPackets(source, GetParam().packets, {.listPerPacket = GetParam().listPerPacket});

    EXPECT_EQ(queuedMessages(receiver), GetParam().messages);
    EXPECT_EQ(log.lines(), GetParam().logLines);
}

INSTANTIATE_TEST_SUITE_P(
        Packets, AssemblyTest,
        ::testing::Values(
                AssemblyCase{"onePacket", {{0xF0, 0x01, 0x02, 0xF7}}, false, {{0x01, 0x02}}, {}},
                AssemblyCase{"threePacketsOfOneList",
                             {{0xF0, 0x01}, {0x02, 0x03}, {0x04, 0xF7}},
                             false,
                             {{0x01, 0x02, 0x03, 0x04}},
                             {}},
                AssemblyCase{"threeLists",
                             {{0xF0, 0x01}, {0x02, 0x03}, {0x04, 0xF7}},
                             true,
                             {{0x01, 0x02, 0x03, 0x04}},
                             {}},
                AssemblyCase{"twoMessagesInArrivalOrder",
                             {{0xF0, 0x0A, 0xF7}, {0xF0, 0x0B, 0xF7}},
                             true,
                             {{0x0A}, {0x0B}},
                             {}},
                AssemblyCase{"noteOutsideMessageDropped",
                             {{0x90, 0x40, 0x7F}, {0xF0, 0x05, 0xF7}},
                             false,
                             {{0x05}},
                             {}},
                AssemblyCase{
                        "loneEndByte", {{0xF7}}, false, {}, {"error Internal error: not enough sysex data"}},
                AssemblyCase{"newStartInsideMessageJoinsIt",
                             {{0xF0, 0x01}, {0xF0, 0x02, 0xF7}},
                             false,
                             {{0x01, 0xF0, 0x02}},
                             {}},
                AssemblyCase{"noteInsideMessageJoinsIt",
                             {{0xF0, 0x01}, {0x90, 0x40, 0x7F}, {0x02, 0xF7}},
                             false,
                             {{0x01, 0x90, 0x40, 0x7F, 0x02}},
                             {}},
                AssemblyCase{"emptyMessage", {{0xF0, 0xF7}}, false, {{}}, {}},
                AssemblyCase{"longestMessageKept",
                             inPackets(sysexOfLength(1024, 0x11)),
                             false,
                             {Bytes(1022, 0x11)},
                             {}},
                AssemblyCase{
                        "longerMessageDroppedAndTheNextKept",
                        joined(inPackets(sysexOfLength(1025, 0x11)), std::vector<Bytes>{{0xF0, 0x0B, 0xF7}}),
                        true,
                        {{0x0B}},
                        {TOO_LONG}},
                // A device that sends 0xF0 and, for long, no 0xF7: what comes until
                // its 0xF7 is dropped as one message, not kept.
                AssemblyCase{"unendedMessageDroppedOnceUntilItsEnd",
                             joined(std::vector<Bytes>{{0xF0}}, inPackets(Bytes(100000, 0x22)),
                                    std::vector<Bytes>{{0xF0, 0x0C}, {0xF7}, {0xF0, 0x0D, 0xF7}}),
                             false,
                             {{0x0D}},
                             {TOO_LONG}}),
        [](const auto& info) { return info.param.name; });

MIDIPacket packetOf(const Bytes& bytes) {
    MIDIPacket packet{};
    packet.length = static_cast<UInt16>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), packet.data);
    return packet;
}

TEST_F(MidiTransportTest, EmptyPacketsChangeNothing) {
    CoreMidiReceiver receiver(midi::addSource("DAW", MIDI_COMPANY_NAME));
    for (const Bytes& bytes : {Bytes{}, Bytes{0xF0, 0x01}, Bytes{}, Bytes{0x02, 0xF7}, Bytes{}}) {
        const MIDIPacket packet = packetOf(bytes);
        receiver.process(&packet);
    }
    EXPECT_THAT(queuedMessages(receiver), ElementsAre(Bytes{0x01, 0x02}));
}

// A reader that does not keep up loses the oldest messages: the reply it
// waits for is among the newest.
TEST_F(MidiTransportTest, AFullQueueDropsItsOldestMessage) {
    CoreMidiReceiver receiver(midi::addSource("DAW", MIDI_COMPANY_NAME));
    LogCapture log;

    for (int message = 0; message < 258; ++message) {
        receiver.addMessage({static_cast<uint8_t>(message >> 7), static_cast<uint8_t>(message & 0x7F)});
    }

    const std::vector<Bytes> messages = queuedMessages(receiver);
    ASSERT_EQ(messages.size(), 256u);
    EXPECT_EQ(messages.front(), (Bytes{0x00, 0x02}));
    EXPECT_EQ(messages.back(), (Bytes{0x02, 0x01}));
    EXPECT_THAT(log.lines(), ElementsAre(QUEUE_FULL, QUEUE_FULL));
}

TEST_F(MidiTransportTest, ReadWithPastDeadlineReturnsAQueuedMessageOrTimesOutAtOnce) {
    CoreMidiReceiver receiver(midi::addSource("DAW", MIDI_COMPANY_NAME));
    const auto past = std::chrono::steady_clock::now() - 1s;
    EXPECT_THROW(receiver.read(past), ReadTimeout);
    receiver.addMessage({0x33});
    EXPECT_EQ(receiver.read(past), Bytes{0x33});
}

TEST_F(MidiTransportTest, ReadWaitsForAMessageUntilTheDeadlineOfItsClock) {
    const MIDIEndpointRef source = midi::addSource("DAW", MIDI_COMPANY_NAME);
    StandInWaitClock clock;
    CoreMidiReceiver receiver(source, clock);
    const WaitClock::time_point start = clock.now();

    midi::deliver(source, {0xF0, 0x44, 0xF7}, {.delay = 50ms});
    EXPECT_EQ(receiver.read(start + 5s), Bytes{0x44});
    EXPECT_EQ(clock.now() - start, 50ms) << "returns as the message comes";

    EXPECT_THROW(receiver.read(start + 80ms), ReadTimeout);
    EXPECT_EQ(clock.now() - start, 80ms) << "gives up at the deadline";
}

TEST_F(MidiTransportTest, ReceiverHasItsOwnClientAndPortUntilItEnds) {
    const MIDIEndpointRef source = midi::addSource("DAW", MIDI_COMPANY_NAME);
    {
        CoreMidiReceiver receiver(source);
        EXPECT_THAT(midi::liveClientNames(), ElementsAre("Harlix Tavro Control Panel"));
        EXPECT_THAT(midi::livePortNames(), ElementsAre("Input"));
        EXPECT_EQ(midi::connectionCount(source), 1u);
    }
    EXPECT_THAT(midi::liveClientNames(), IsEmpty());
    EXPECT_THAT(midi::livePortNames(), IsEmpty());
    EXPECT_EQ(midi::connectionCount(source), 0u);
}

TEST_F(MidiTransportTest, WriteReturnsOnceTheMessageIsSent) {
    const MIDIEndpointRef destination = midi::addDestination("DAW", MIDI_COMPANY_NAME);
    midi::holdSends(destination);
    CoreMidiTransmitter transmitter(destination);
    const Bytes message{0xF0, 0x01, 0x02, 0xF7};

    std::thread releaser([&] {
        std::this_thread::sleep_for(50ms);
        midi::releaseSends(destination);
    });
    const auto start = std::chrono::steady_clock::now();
    transmitter.write(message);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
    releaser.join();

    EXPECT_THAT(midi::sentTo(destination), ElementsAre(message));
}

TEST_F(MidiTransportTest, SendThatNeverCompletesIsGivenUpAfterTheBound) {
    const MIDIEndpointRef destination = midi::addDestination("DAW", MIDI_COMPANY_NAME);
    midi::holdSends(destination);
    LogCapture log;
    {
        CoreMidiTransmitter transmitter(destination, 50ms);
        transmitter.write(std::vector<uint8_t>{0xF0, 0x01, 0xF7});
    }
    EXPECT_THAT(log.lines(), ElementsAre("error Timeout sending sysex message"));

    // The request outlived the write: it still goes out, and completes, intact.
    midi::releaseSends(destination);
    awaitMidiIdle();
    EXPECT_THAT(midi::sentTo(destination), ElementsAre(Bytes{0xF0, 0x01, 0xF7}));
}

TEST_F(MidiTransportTest, SendToADestinationThatGoesAwayReturns) {
    const MIDIEndpointRef destination = midi::addDestination("DAW", MIDI_COMPANY_NAME);
    midi::holdSends(destination);
    CoreMidiTransmitter transmitter(destination);

    std::thread unplug([&] {
        std::this_thread::sleep_for(50ms);
        midi::removeEndpoint(destination);
    });
    const auto start = std::chrono::steady_clock::now();
    transmitter.write(std::vector<uint8_t>{0xF0, 0x01, 0xF7});
    EXPECT_LT(std::chrono::steady_clock::now() - start, CoreMidiTransmitter::SEND_TIMEOUT);
    unplug.join();
}

struct Endpoint {
    const char* name;
    std::optional<std::string> manufacturer;
};

struct ChoiceCase {
    const char* name;
    std::vector<Endpoint> endpoints;
    int chosen;  // index into endpoints; -1 for none
};

class EndpointChoiceTest : public MidiTransportTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(EndpointChoiceTest, TakesTheFirstEndpointOfTheMakerNamedDAW) {
    std::vector<MIDIEndpointRef> sources;
    std::vector<MIDIEndpointRef> destinations;
    for (const Endpoint& endpoint : GetParam().endpoints) {
        sources.push_back(midi::addSource(endpoint.name, endpoint.manufacturer));
        destinations.push_back(midi::addDestination(endpoint.name, endpoint.manufacturer));
    }
    LogCapture log;

    const std::unique_ptr<IReceiver> receiver = createReceiver();
    const std::unique_ptr<ITransmitter> transmitter = createTransmitter();

    if (GetParam().chosen < 0) {
        EXPECT_EQ(receiver, nullptr);
        EXPECT_EQ(transmitter, nullptr);
        EXPECT_THAT(log.lines(), ElementsAre("error Could not find source MIDI port",
                                             "error Could not find destination MIDI port"));
        return;
    }
    ASSERT_NE(receiver, nullptr);
    ASSERT_NE(transmitter, nullptr);
    transmitter->write(std::vector<uint8_t>{0xF0, 0x7E, 0xF7});
    for (size_t i = 0; i < sources.size(); ++i) {
        const bool chosen = static_cast<int>(i) == GetParam().chosen;
        EXPECT_EQ(midi::connectionCount(sources[i]), chosen ? 1u : 0u) << "source " << i;
        EXPECT_EQ(midi::sentTo(destinations[i]).size(), chosen ? 1u : 0u) << "destination " << i;
    }
    EXPECT_THAT(log.lines(), IsEmpty());
}

const std::string OTHER_MAKER = "Other Maker";

INSTANTIATE_TEST_SUITE_P(
        Endpoints, EndpointChoiceTest,
        ::testing::Values(ChoiceCase{"none", {}, -1},
                          ChoiceCase{"onlyDecoys",
                                     {{"DAW", OTHER_MAKER},
                                      {"MIDI", MIDI_COMPANY_NAME},
                                      {"DAW", std::nullopt},
                                      {"daw", MIDI_COMPANY_NAME},
                                      {"DAW ", MIDI_COMPANY_NAME}},
                                     -1},
                          ChoiceCase{"afterDecoys",
                                     {{"DAW", OTHER_MAKER},
                                      {"DAW", std::nullopt},
                                      {"MIDI", MIDI_COMPANY_NAME},
                                      {"DAW", MIDI_COMPANY_NAME}},
                                     3},
                          ChoiceCase{
                                  "firstOfTwo", {{"DAW", MIDI_COMPANY_NAME}, {"DAW", MIDI_COMPANY_NAME}}, 0}),
        [](const auto& info) { return info.param.name; });

struct FailureCase {
    const char* name;
    midi::MidiFunction function;
    std::string logLine;
};

class ReceiverFailureTest : public MidiTransportTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReceiverFailureTest, LogsAndLeavesNoClientOrPortBehind) {
    const MIDIEndpointRef source = midi::addSource("DAW", MIDI_COMPANY_NAME);
    midi::injectFailure(GetParam().function, kMIDIServerStartErr);
    LogCapture log;

    EXPECT_EQ(createReceiver(), nullptr);

    EXPECT_THAT(log.lines(), ElementsAre(GetParam().logLine));
    EXPECT_THAT(midi::liveClientNames(), IsEmpty());
    EXPECT_THAT(midi::livePortNames(), IsEmpty());
    EXPECT_EQ(midi::connectionCount(source), 0u);
}

INSTANTIATE_TEST_SUITE_P(
        Failures, ReceiverFailureTest,
        ::testing::Values(FailureCase{"clientCreate", midi::MidiFunction::clientCreate,
                                      "error Could not create MIDI client"},
                          FailureCase{"inputPortCreate", midi::MidiFunction::inputPortCreate,
                                      "error Could not create MIDI input port"},
                          FailureCase{"portConnectSource", midi::MidiFunction::portConnectSource,
                                      "error Could not connect MIDI input port"},
                          FailureCase{"objectGetStringProperty", midi::MidiFunction::objectGetStringProperty,
                                      "error Could not find source MIDI port"},
                          FailureCase{"getNumberOfSources", midi::MidiFunction::getNumberOfSources,
                                      "error Could not find source MIDI port"}),
        [](const auto& info) { return info.param.name; });

// The maker's name is made as a string before the endpoints are compared with it.
TEST_F(MidiTransportTest, NoMemoryForTheMakersNameFindsNoPort) {
    midi::addSource("DAW", MIDI_COMPANY_NAME);
    midi::addDestination("DAW", MIDI_COMPANY_NAME);
    LogCapture log;

    standin::cf::failNextCreations(1);
    EXPECT_EQ(createReceiver(), nullptr);
    standin::cf::failNextCreations(1);
    EXPECT_EQ(createTransmitter(), nullptr);
    standin::cf::clearInjectedFailures();

    EXPECT_THAT(log.lines(), ElementsAre("error Could not find source MIDI port",
                                         "error Could not find destination MIDI port"));
}

TEST_F(MidiTransportTest, FailedSendIsLoggedAndReturnsAtOnce) {
    const MIDIEndpointRef destination = midi::addDestination("DAW", MIDI_COMPANY_NAME);
    midi::injectFailure(midi::MidiFunction::sendSysex, kMIDIMessageSendErr);
    LogCapture log;

    CoreMidiTransmitter(destination).write(std::vector<uint8_t>{0xF0, 0x01, 0xF7});

    EXPECT_THAT(log.lines(), ElementsAre("error Could not send sysex message: -10838"));
    awaitMidiIdle();
    EXPECT_THAT(midi::sentTo(destination), IsEmpty());
}

}  // namespace
