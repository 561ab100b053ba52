// System Exclusive sends: the bytes reach the destination's handler on the
// MIDI thread, then the completion runs there; held sends wait, and removing
// the destination completes them unsent.

#include <mutex>
#include <string>

#include "StandInTest.h"

namespace standin::midi::test {
namespace {

// What happened to one request, in order.
struct Events {
    std::mutex lock;
    std::vector<std::string> log;

    void add(std::string event) {
        std::lock_guard<std::mutex> hold(lock);
        log.push_back(std::move(event));
    }
    std::vector<std::string> all() {
        std::lock_guard<std::mutex> hold(lock);
        return log;
    }
};

// A request whose completion writes down what it found.
struct TrackedRequest {
    TrackedRequest(MIDIEndpointRef destination, Bytes bytes, Events& events, std::string name)
        : bytes(std::move(bytes)), events(&events), name(std::move(name)) {
        request.destination = destination;
        request.data = this->bytes.data();
        request.bytesToSend = static_cast<UInt32>(this->bytes.size());
        request.complete = false;
        request.completionProc = [](MIDISysexSendRequest* done) {
            auto* tracked = static_cast<TrackedRequest*>(done->completionRefCon);
            tracked->events->add("complete " + tracked->name + (isMidiThread() ? " on MIDI thread" : ""));
            tracked->completedComplete = done->complete;
            tracked->completedUnsent = done->bytesToSend;
            tracked->completedData = done->data;
        };
        request.completionRefCon = this;
    }

    Bytes bytes;
    Events* events;
    std::string name;
    MIDISysexSendRequest request{};
    Boolean completedComplete = false;
    UInt32 completedUnsent = 0;
    const Byte* completedData = nullptr;
};

class SendTest : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        mDestination = addDestination("DAW", "Harlix", [this](std::span<const std::uint8_t> bytes) {
            mEvents.add("handle " + std::to_string(bytes.size()) + " bytes" +
                        (isMidiThread() ? " on MIDI thread" : ""));
        });
    }

    MIDIEndpointRef mDestination = 0;
    Events mEvents;
};

TEST_F(SendTest, TheHandlerGetsTheBytesThenTheCompletionRunsOnTheMidiThread) {
    TrackedRequest sent(mDestination, {0xF0, 0x01, 0x02, 0xF7}, mEvents, "first");

    ASSERT_EQ(MIDISendSysex(&sent.request), noErr);
    waitUntilIdle();

    EXPECT_EQ(mEvents.all(),
              (std::vector<std::string>{"handle 4 bytes on MIDI thread", "complete first on MIDI thread"}));
    EXPECT_TRUE(sent.completedComplete);
    EXPECT_EQ(sent.completedUnsent, 0u);
    EXPECT_EQ(sent.completedData, sent.bytes.data() + 4);
    EXPECT_EQ(sentTo(mDestination), std::vector<Bytes>{sent.bytes});
}

TEST_F(SendTest, HeldSendsWaitAndGoOutInOrderWhenReleased) {
    TrackedRequest first(mDestination, {0xF0, 0xF7}, mEvents, "first");
    TrackedRequest second(mDestination, {0xF0, 0x7F, 0xF7}, mEvents, "second");
    holdSends(mDestination);

    ASSERT_EQ(MIDISendSysex(&first.request), noErr);
    ASSERT_EQ(MIDISendSysex(&second.request), noErr);
    waitUntilIdle();
    EXPECT_TRUE(mEvents.all().empty());
    EXPECT_TRUE(sentTo(mDestination).empty());

    releaseSends(mDestination);
    waitUntilIdle();
    EXPECT_EQ(mEvents.all(),
              (std::vector<std::string>{"handle 2 bytes on MIDI thread", "complete first on MIDI thread",
                                        "handle 3 bytes on MIDI thread", "complete second on MIDI thread"}));
}

TEST_F(SendTest, RemovingTheDestinationCompletesPendingSendsUnsent) {
    TrackedRequest pending(mDestination, {0xF0, 0x01, 0xF7}, mEvents, "pending");
    holdSends(mDestination);
    ASSERT_EQ(MIDISendSysex(&pending.request), noErr);

    removeEndpoint(mDestination);
    waitUntilIdle();

    EXPECT_EQ(mEvents.all(), std::vector<std::string>{"complete pending on MIDI thread"});
    EXPECT_TRUE(pending.completedComplete);
    EXPECT_EQ(pending.completedUnsent, 3u);
    EXPECT_EQ(pending.completedData, pending.bytes.data());
}

TEST_F(SendTest, ADeviceMayUnplugItselfWhileItHandlesARequest) {
    setDestinationHandler(mDestination, [this](std::span<const std::uint8_t>) {
        mEvents.add("unplug");
        removeEndpoint(mDestination);
    });
    TrackedRequest last(mDestination, {0xF0, 0xF7}, mEvents, "last");

    ASSERT_EQ(MIDISendSysex(&last.request), noErr);
    waitUntilIdle();

    EXPECT_EQ(mEvents.all(), (std::vector<std::string>{"unplug", "complete last on MIDI thread"}));
    EXPECT_EQ(MIDIGetNumberOfDestinations(), 0u);
    EXPECT_EQ(MIDISendSysex(&last.request), kMIDIUnknownEndpoint);
}

struct BadSendCase {
    const char* name;
    bool toSource;
    bool withoutData;
    OSStatus status;
};

class BadSendTest : public SendTest, public ::testing::WithParamInterface<BadSendCase> {};

TEST_P(BadSendTest, FailsAtOnceWithoutCompletion) {
    const MIDIEndpointRef source = addSource("DAW", "Harlix");
    TrackedRequest bad(GetParam().toSource ? source : mDestination, {0xF0, 0xF7}, mEvents, "bad");
    if (GetParam().withoutData) {
        bad.request.data = nullptr;
    }

    EXPECT_EQ(MIDISendSysex(&bad.request), GetParam().status);
    waitUntilIdle();
    EXPECT_TRUE(mEvents.all().empty());
}

INSTANTIATE_TEST_SUITE_P(Requests, BadSendTest,
                         ::testing::Values(BadSendCase{"ToASource", true, false, kMIDIWrongEndpointType},
                                           BadSendCase{"BytesWithoutData", false, true, paramErr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SendTest, NoRequestIsAParameterError) {
    EXPECT_EQ(MIDISendSysex(nullptr), paramErr);
}

}  // namespace
}  // namespace standin::midi::test
