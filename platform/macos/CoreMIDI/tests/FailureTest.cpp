// Calls refused by the stand-in: injected failures, and the errors of calls
// on objects that are not there or of the wrong kind.

#include <functional>
#include <string>

#include "StandInTest.h"

namespace standin::midi::test {
namespace {

constexpr OSStatus INJECTED = -4242;

// A client with an input port connected to one of two sources, and a destination.
struct Objects {
    MIDIClientRef client = 0;
    MIDIPortRef port = 0;
    MIDIEndpointRef source = 0;
    MIDIEndpointRef otherSource = 0;
    MIDIEndpointRef destination = 0;
};

using Call = std::function<OSStatus(const Objects& objects)>;

class FailureTest : public StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        ASSERT_EQ(MIDIClientCreate(CFSTR("Client"), nullptr, nullptr, &mObjects.client), noErr);
        ASSERT_EQ(MIDIInputPortCreateWithBlock(mObjects.client, CFSTR("Input"), &mObjects.port,
                                               [](const MIDIPacketList*, void*) {}),
                  noErr);
        mObjects.source = addSource("DAW", "Harlix");
        mObjects.otherSource = addSource("MIDI", "Harlix");
        mObjects.destination = addDestination("DAW", "Harlix");
        ASSERT_EQ(MIDIPortConnectSource(mObjects.port, mObjects.source, nullptr), noErr);
    }

    void TearDown() override {
        MIDIClientDispose(mObjects.client);
        StandInTest::TearDown();
    }

    // Everything a refused call must leave as it was.
    struct Snapshot {
        std::vector<std::string> clients;
        std::vector<std::string> ports;
        std::size_t connections;
        std::size_t sent;
        bool operator==(const Snapshot&) const = default;
    };

    Snapshot snapshot() {
        waitUntilIdle();
        return Snapshot{liveClientNames(), livePortNames(),
                        connectionCount(mObjects.source) + connectionCount(mObjects.otherSource),
                        sentTo(mObjects.destination).size()};
    }

    Objects mObjects;
};

struct InjectedCase {
    const char* name;
    MidiFunction function;
    Call call;
};

class InjectedFailureTest : public FailureTest, public ::testing::WithParamInterface<InjectedCase> {};

TEST_P(InjectedFailureTest, TheNextCallFailsWithTheStatusAndDoesNothingThenCallsWorkAgain) {
    const unsigned callsBefore = callCount(GetParam().function);
    const Snapshot before = snapshot();
    injectFailure(GetParam().function, INJECTED);

    EXPECT_EQ(GetParam().call(mObjects), INJECTED);
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(GetParam().call(mObjects), noErr);
    EXPECT_EQ(callCount(GetParam().function), callsBefore + 2);
}

OSStatus createClient(const Objects&) {
    MIDIClientRef made = 0;
    const OSStatus status = MIDIClientCreate(CFSTR("Made"), nullptr, nullptr, &made);
    if (status == noErr) {
        MIDIClientDispose(made);
    }
    return status;
}

OSStatus createPort(const Objects& objects) {
    MIDIPortRef made = 0;
    const OSStatus status = MIDIInputPortCreateWithBlock(objects.client, CFSTR("Made"), &made,
                                                         [](const MIDIPacketList*, void*) {});
    if (status == noErr) {
        MIDIPortDispose(made);
    }
    return status;
}

OSStatus readName(const Objects& objects) {
    CFStringRef name = nullptr;
    const OSStatus status = MIDIObjectGetStringProperty(objects.source, kMIDIPropertyName, &name);
    if (status == noErr) {
        CFRelease(name);
    }
    return status;
}

OSStatus sendTwoBytes(const Objects& objects) {
    static const Byte bytes[] = {0xF0, 0xF7};
    MIDISysexSendRequest request{};
    request.destination = objects.destination;
    request.data = bytes;
    request.bytesToSend = 2;
    const OSStatus status = MIDISendSysex(&request);
    waitUntilIdle();
    return status;
}

INSTANTIATE_TEST_SUITE_P(
        Functions, InjectedFailureTest,
        ::testing::Values(
                InjectedCase{"ClientCreate", MidiFunction::clientCreate, createClient},
                InjectedCase{"ClientDispose", MidiFunction::clientDispose,
                             [](const Objects& objects) { return MIDIClientDispose(objects.client); }},
                InjectedCase{"InputPortCreate", MidiFunction::inputPortCreate, createPort},
                InjectedCase{"PortDispose", MidiFunction::portDispose,
                             [](const Objects& objects) { return MIDIPortDispose(objects.port); }},
                InjectedCase{"PortConnectSource", MidiFunction::portConnectSource,
                             [](const Objects& objects) {
                                 return MIDIPortConnectSource(objects.port, objects.otherSource, nullptr);
                             }},
                InjectedCase{"PortDisconnectSource", MidiFunction::portDisconnectSource,
                             [](const Objects& objects) {
                                 return MIDIPortDisconnectSource(objects.port, objects.source);
                             }},
                InjectedCase{"ObjectGetStringProperty", MidiFunction::objectGetStringProperty, readName},
                InjectedCase{"SendSysex", MidiFunction::sendSysex, sendTwoBytes}),
        [](const auto& info) { return std::string(info.param.name); });

TEST_F(FailureTest, AFailureMayComeAfterCallsThatWorkAndLastSeveralCalls) {
    injectFailure(MidiFunction::objectGetStringProperty, INJECTED, 2, 1);

    EXPECT_EQ(readName(mObjects), noErr);
    EXPECT_EQ(readName(mObjects), INJECTED);
    EXPECT_EQ(readName(mObjects), INJECTED);
    EXPECT_EQ(readName(mObjects), noErr);
}

TEST_F(FailureTest, ClearedFailuresDoNotHappen) {
    injectFailure(MidiFunction::sendSysex, INJECTED, 3);
    clearInjectedFailures();

    EXPECT_EQ(sendTwoBytes(mObjects), noErr);
}

struct LookUpCase {
    const char* name;
    MidiFunction function;
    std::function<unsigned long()> call;
};

class LookUpFailureTest : public FailureTest, public ::testing::WithParamInterface<LookUpCase> {};

TEST_P(LookUpFailureTest, GivesNothing) {
    injectFailure(GetParam().function, INJECTED);

    EXPECT_EQ(GetParam().call(), 0u);
    EXPECT_NE(GetParam().call(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
        Functions, LookUpFailureTest,
        ::testing::Values(LookUpCase{"NumberOfSources", MidiFunction::getNumberOfSources,
                                     MIDIGetNumberOfSources},
                          LookUpCase{"Source", MidiFunction::getSource, [] { return MIDIGetSource(0); }},
                          LookUpCase{"NumberOfDestinations", MidiFunction::getNumberOfDestinations,
                                     MIDIGetNumberOfDestinations},
                          LookUpCase{"Destination", MidiFunction::getDestination,
                                     [] { return MIDIGetDestination(0); }}),
        [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    Call call;
    OSStatus status;
};

class RefusedCallTest : public FailureTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedCallTest, ReturnsTheError) {
    EXPECT_EQ(GetParam().call(mObjects), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
        Calls, RefusedCallTest,
        ::testing::Values(RefusedCase{"ConnectADestination",
                                      [](const Objects& objects) {
                                          return MIDIPortConnectSource(objects.port, objects.destination,
                                                                       nullptr);
                                      },
                                      kMIDIWrongEndpointType},
                          RefusedCase{"ConnectARemovedSource",
                                      [](const Objects& objects) {
                                          removeEndpoint(objects.otherSource);
                                          return MIDIPortConnectSource(objects.port, objects.otherSource,
                                                                       nullptr);
                                      },
                                      kMIDIUnknownEndpoint},
                          RefusedCase{"DisconnectASourceNotConnected",
                                      [](const Objects& objects) {
                                          return MIDIPortDisconnectSource(objects.port, objects.otherSource);
                                      },
                                      kMIDINoConnection},
                          RefusedCase{"ConnectADisposedPort",
                                      [](const Objects& objects) {
                                          MIDIPortDispose(objects.port);
                                          return MIDIPortConnectSource(objects.port, objects.source, nullptr);
                                      },
                                      kMIDIInvalidPort},
                          RefusedCase{"PortOfADisposedClient",
                                      [](const Objects& objects) {
                                          MIDIClientDispose(objects.client);
                                          return createPort(objects);
                                      },
                                      kMIDIInvalidClient},
                          RefusedCase{"DisposeAClientTwice",
                                      [](const Objects& objects) {
                                          MIDIClientDispose(objects.client);
                                          return MIDIClientDispose(objects.client);
                                      },
                                      kMIDIInvalidClient},
                          RefusedCase{"ClientWithoutAName",
                                      [](const Objects&) {
                                          MIDIClientRef made = 0;
                                          return MIDIClientCreate(nullptr, nullptr, nullptr, &made);
                                      },
                                      paramErr},
                          RefusedCase{"ReadProcedureMissing",
                                      [](const Objects& objects) {
                                          MIDIPortRef made = 0;
                                          return MIDIInputPortCreate(objects.client, CFSTR("Made"), nullptr,
                                                                     nullptr, &made);
                                      },
                                      paramErr}),
        [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace standin::midi::test
