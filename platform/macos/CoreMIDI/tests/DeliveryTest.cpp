// Packets from sources reach connected input ports on the MIDI thread, whole
// or split, at once or later; disposing of a port waits for a read in progress.

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <utility>

#include "StandInTest.h"

namespace standin::midi::test {
namespace {

using namespace std::chrono_literals;

class DeliveryTest : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        ASSERT_EQ(MIDIClientCreate(CFSTR("Test"), nullptr, nullptr, &mClient), noErr);
        mSource = addSource("DAW", "Harlix");
        mPort = makeConnectedPort(mRecorder, &mConnectionRefCon);
    }

    void TearDown() override {
        MIDIClientDispose(mClient);
        StandInTest::TearDown();
    }

    MIDIPortRef makeConnectedPort(PacketRecorder& recorder, void* connectionRefCon) {
        MIDIPortRef port = 0;
        EXPECT_EQ(MIDIInputPortCreateWithBlock(mClient, CFSTR("Input"), &port, recorder.block()), noErr);
        EXPECT_EQ(MIDIPortConnectSource(port, mSource, connectionRefCon), noErr);
        return port;
    }

    MIDIClientRef mClient = 0;
    MIDIEndpointRef mSource = 0;
    MIDIPortRef mPort = 0;
    int mConnectionRefCon = 0;
    PacketRecorder mRecorder;
};

TEST_F(DeliveryTest, APacketArrivesOnTheMidiThreadWithTheConnectionsReference) {
    deliver(mSource, {0xF0, 0x01, 0x02, 0xF7});
    waitUntilIdle();

    const std::vector<ReceivedList> lists = mRecorder.lists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].packets, (std::vector<Bytes>{{0xF0, 0x01, 0x02, 0xF7}}));
    EXPECT_TRUE(lists[0].onMidiThread);
    EXPECT_EQ(lists[0].sourceRefCon, &mConnectionRefCon);
}

TEST_F(DeliveryTest, AReadProcedureGetsItsOwnReference) {
    struct Received {
        void* readRefCon = nullptr;
        Bytes bytes;
    } received;
    MIDIReadProc read = [](const MIDIPacketList* list, void* readRefCon, void*) {
        auto* into = static_cast<Received*>(readRefCon);
        into->readRefCon = readRefCon;
        into->bytes.assign(list->packet[0].data, list->packet[0].data + list->packet[0].length);
    };
    MIDIPortRef port = 0;
    ASSERT_EQ(MIDIInputPortCreate(mClient, CFSTR("Procedure"), read, &received, &port), noErr);
    ASSERT_EQ(MIDIPortConnectSource(port, mSource, nullptr), noErr);

    deliver(mSource, {0x90, 0x40, 0x7F});
    waitUntilIdle();

    EXPECT_EQ(received.readRefCon, &received);
    EXPECT_EQ(received.bytes, (Bytes{0x90, 0x40, 0x7F}));
}

struct SplitCase {
    const char* name;
    std::size_t packetSize;
    bool listPerPacket;
    std::vector<std::vector<Bytes>> lists;
};

class DeliverySplitTest : public DeliveryTest, public ::testing::WithParamInterface<SplitCase> {};

// Odd packet sizes put the following packets off a 4-byte boundary unless
// MIDIPacketNext and the list's layout agree.
TEST_P(DeliverySplitTest, PacketsArriveInOrderInOneListOrInOneListEach) {
    const Bytes message{0xF0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xF7};

    deliverPackets(mSource, splitIntoPackets(message, GetParam().packetSize),
                   {.listPerPacket = GetParam().listPerPacket});
    waitUntilIdle();

    EXPECT_EQ(mRecorder.packetsByList(), GetParam().lists);
}

INSTANTIATE_TEST_SUITE_P(
        Splits, DeliverySplitTest,
        ::testing::Values(SplitCase{"Whole", 8, false, {{{0xF0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xF7}}}},
                          SplitCase{"ThreesInOneList",
                                    3,
                                    false,
                                    {{{0xF0, 0x11, 0x22}, {0x33, 0x44, 0x55}, {0x66, 0xF7}}}},
                          SplitCase{"ThreesInOneListEach",
                                    3,
                                    true,
                                    {{{0xF0, 0x11, 0x22}}, {{0x33, 0x44, 0x55}}, {{0x66, 0xF7}}}},
                          SplitCase{"SingleBytes",
                                    1,
                                    false,
                                    {{{0xF0}, {0x11}, {0x22}, {0x33}, {0x44}, {0x55}, {0x66}, {0xF7}}}}),
        [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeliveryTest, APacketHoldsOneTo256Bytes) {
    EXPECT_THROW(deliverPackets(mSource, {Bytes{}}), std::invalid_argument);
    EXPECT_THROW(deliverPackets(mSource, {Bytes(257, 0x00)}), std::invalid_argument);

    deliverPackets(mSource, {Bytes(256, 0x01)});
    waitUntilIdle();
    ASSERT_EQ(mRecorder.lists().size(), 1u);
    EXPECT_EQ(mRecorder.lists()[0].packets[0].size(), 256u);
}

TEST_F(DeliveryTest, EveryConnectedPortGetsEachListAndOthersNone) {
    PacketRecorder second;
    makeConnectedPort(second, nullptr);
    PacketRecorder disconnected;
    const MIDIPortRef disconnectedPort = makeConnectedPort(disconnected, nullptr);
    ASSERT_EQ(MIDIPortDisconnectSource(disconnectedPort, mSource), noErr);

    deliver(mSource, {0xF0, 0xF7});
    deliver(mSource, {0x80, 0x40, 0x00});
    waitUntilIdle();

    const std::vector<std::vector<Bytes>> expected{{{0xF0, 0xF7}}, {{0x80, 0x40, 0x00}}};
    EXPECT_EQ(mRecorder.packetsByList(), expected);
    EXPECT_EQ(second.packetsByList(), expected);
    EXPECT_TRUE(disconnected.lists().empty());
}

TEST_F(DeliveryTest, ADelayedDeliveryArrivesWhenTheClockReachesItWithThatTimeStamp) {
    useManualClock();
    const Clock::time_point start = now();

    deliver(mSource, {0xF0, 0xF7}, {.delay = 5s});
    advanceClock(4999ms);
    EXPECT_TRUE(mRecorder.lists().empty());
    advanceClock(1ms);

    const std::vector<ReceivedList> lists = mRecorder.lists();
    ASSERT_EQ(lists.size(), 1u);
    const auto expectedStamp =
            std::chrono::duration_cast<std::chrono::nanoseconds>((start + 5s).time_since_epoch());
    EXPECT_EQ(lists[0].timeStamps[0], static_cast<MIDITimeStamp>(expectedStamp.count()));
}

TEST_F(DeliveryTest, TheClockStepsFromOneDueDeliveryToTheNextUpToTheLimit) {
    useManualClock();
    const Clock::time_point start = now();
    deliver(mSource, {0xF0, 0x01, 0xF7}, {.delay = 100ms});
    deliver(mSource, {0xF0, 0x02, 0xF7}, {.delay = 300ms});

    std::vector<std::pair<Clock::duration, size_t>> steps;
    while (now() < start + 1s) {
        advanceClockToNextWork(start + 1s);
        steps.emplace_back(now() - start, mRecorder.lists().size());
    }

    EXPECT_EQ(steps, (std::vector<std::pair<Clock::duration, size_t>>{{100ms, 1}, {300ms, 2}, {1s, 2}}));
}

TEST_F(DeliveryTest, ADeliveryFromASourceRemovedMeanwhileIsDropped) {
    useManualClock();
    deliver(mSource, {0xF0, 0xF7}, {.delay = 1s});

    removeEndpoint(mSource);
    advanceClock(1s);

    EXPECT_TRUE(mRecorder.lists().empty());
    EXPECT_EQ(connectionCount(mSource), 0u);
}

TEST_F(DeliveryTest, DisposingOfAPortWaitsForTheReadInProgress) {
    std::promise<void> readEntered;
    std::promise<void> letReadReturn;
    std::shared_future<void> mayReturn = letReadReturn.get_future().share();
    std::atomic<bool> disposeReturned{false};
    std::atomic<bool> disposeReturnedDuringRead{true};
    MIDIPortRef port = 0;
    ASSERT_EQ(MIDIInputPortCreateWithBlock(mClient, CFSTR("Slow"), &port,
                                           [&](const MIDIPacketList*, void*) {
                                               readEntered.set_value();
                                               mayReturn.wait();
                                               disposeReturnedDuringRead = disposeReturned.load();
                                           }),
              noErr);
    ASSERT_EQ(MIDIPortConnectSource(port, mSource, nullptr), noErr);
    deliver(mSource, {0xF0, 0xF7});
    readEntered.get_future().wait();

    const unsigned disposeCalls = callCount(MidiFunction::portDispose);
    std::thread disposer([&] {
        EXPECT_EQ(MIDIPortDispose(port), noErr);
        disposeReturned = true;
    });
    while (callCount(MidiFunction::portDispose) == disposeCalls) {
        std::this_thread::yield();
    }
    // Time for a dispose that did not wait to return; nothing can signal its waiting.
    std::this_thread::sleep_for(20ms);
    letReadReturn.set_value();
    disposer.join();

    EXPECT_FALSE(disposeReturnedDuringRead);
    deliver(mSource, {0xF0, 0xF7});
    waitUntilIdle();
    EXPECT_EQ(mRecorder.lists().size(), 2u);
}

TEST_F(DeliveryTest, APortMayDisposeOfItselfWhileItReads) {
    MIDIPortRef port = 0;
    int reads = 0;
    ASSERT_EQ(MIDIInputPortCreateWithBlock(mClient, CFSTR("Once"), &port,
                                           [&](const MIDIPacketList*, void*) {
                                               ++reads;
                                               EXPECT_EQ(MIDIPortDispose(port), noErr);
                                           }),
              noErr);
    ASSERT_EQ(MIDIPortConnectSource(port, mSource, nullptr), noErr);

    deliver(mSource, {0xF0, 0xF7});
    deliver(mSource, {0xF0, 0xF7});
    waitUntilIdle();

    EXPECT_EQ(reads, 1);
    EXPECT_EQ(livePortNames(), std::vector<std::string>{"Input"});
}

TEST_F(DeliveryTest, DisposingOfAClientDisposesOfItsPorts) {
    MIDIClientRef other = 0;
    ASSERT_EQ(MIDIClientCreate(CFSTR("Other"), nullptr, nullptr, &other), noErr);
    MIDIPortRef port = 0;
    PacketRecorder recorder;
    ASSERT_EQ(MIDIInputPortCreateWithBlock(other, CFSTR("Other input"), &port, recorder.block()), noErr);
    ASSERT_EQ(MIDIPortConnectSource(port, mSource, nullptr), noErr);
    EXPECT_EQ(liveClientNames(), (std::vector<std::string>{"Test", "Other"}));
    EXPECT_EQ(livePortNames(), (std::vector<std::string>{"Input", "Other input"}));

    ASSERT_EQ(MIDIClientDispose(other), noErr);
    deliver(mSource, {0xF0, 0xF7});
    waitUntilIdle();

    EXPECT_EQ(liveClientNames(), std::vector<std::string>{"Test"});
    EXPECT_EQ(livePortNames(), std::vector<std::string>{"Input"});
    EXPECT_EQ(connectionCount(mSource), 1u);
    EXPECT_TRUE(recorder.lists().empty());
}

}  // namespace
}  // namespace standin::midi::test
