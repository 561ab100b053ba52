// The simulated audio interface's faults: what becomes of its replies, and
// the device that refuses, miscounts or vanishes.

#include <chrono>
#include <optional>
#include <string>

#include "DeviceHost.h"
#include "MessageTables.h"

namespace harlix::testing::test {
namespace {

using namespace std::chrono_literals;

class DeviceFaultTest : public ::testing::Test {
protected:
    void TearDown() override { standin::midi::reset(); }
};

constexpr auto VERSION = DeviceCommand::getFirmwareVersion;
const Bytes NOTE_ON{0x90, 0x40, 0x7F};

struct ReplyFaultCase {
    const char* name;
    std::vector<std::pair<ReplyMatch, ReplyFault>> faults;
    std::vector<Bytes> requests;
    std::vector<Bytes> received;
};

class ReplyFaultTest : public DeviceFaultTest, public ::testing::WithParamInterface<ReplyFaultCase> {};

TEST_P(ReplyFaultTest, ChangesWhatArrives) {
    SimulatedAudioInterface device;
    for (const auto& [match, fault] : GetParam().faults) {
        device.addFault(match, fault);
    }
    DeviceHost host(device);

    for (const Bytes& request : GetParam().requests) {
        host.send(request);
    }

    EXPECT_EQ(host.messages(), GetParam().received);
}

INSTANTIATE_TEST_SUITE_P(
        Faults, ReplyFaultTest,
        ::testing::Values(
                ReplyFaultCase{"DropOneCommand",
                               {{{.command = VERSION}, fault::Drop{}}},
                               {VERSION_REQUEST, ENABLE_BOOT_MODE},
                               {BOOT_MODE_OK}},
                ReplyFaultCase{"DropOnce",
                               {{{.command = VERSION, .times = 1}, fault::Drop{}}},
                               {VERSION_REQUEST, VERSION_REQUEST},
                               {VERSION_REPLY}},
                ReplyFaultCase{"DropOneBlock",
                               {{{.block = 3}, fault::Drop{}}},
                               {ENABLE_BOOT_MODE, zeroBlock(2), zeroBlock(3), zeroBlock(4)},
                               {BOOT_MODE_OK, BLOCK_OK, BLOCK_OK}},
                ReplyFaultCase{"CorruptChecksum",
                               {{{}, fault::CorruptChecksum{}}},
                               {VERSION_REQUEST},
                               {{0xF0, 0x00, 0x21, 0x5C, 0x35, 0x01, 0x02, 0x02, 0x03, 0x2B, 0xF7}}},
                // A zero byte more leaves the sum as it was.
                ReplyFaultCase{"ExtraByte",
                               {{{}, fault::ExtraByte{}}},
                               {VERSION_REQUEST},
                               {{0xF0, 0x00, 0x21, 0x5C, 0x35, 0x01, 0x02, 0x02, 0x03, 0x00, 0x2A, 0xF7}}},
                ReplyFaultCase{"WrongCommand",
                               {{{}, fault::WrongCommand{0x02}}},
                               {VERSION_REQUEST},
                               {{0xF0, 0x00, 0x21, 0x5C, 0x35, 0x02, 0x02, 0x02, 0x03, 0x2B, 0xF7}}},
                ReplyFaultCase{"FaultsApplyInTheOrderAdded",
                               {{{}, fault::ExtraByte{}}, {{}, fault::CorruptChecksum{}}},
                               {VERSION_REQUEST},
                               {{0xF0, 0x00, 0x21, 0x5C, 0x35, 0x01, 0x02, 0x02, 0x03, 0x00, 0x2B, 0xF7}}},
                ReplyFaultCase{"StatusOfEnablingOnly",
                               {{{.bootModePayload = 1}, fault::Status{1}}},
                               {ENABLE_BOOT_MODE, DISABLE_BOOT_MODE},
                               {BOOT_MODE_STATUS_1, BOOT_MODE_OK}},
                ReplyFaultCase{"StatusOfABlock",
                               {{{.command = DeviceCommand::flashBlock}, fault::Status{1}}},
                               {ENABLE_BOOT_MODE, zeroBlock(0)},
                               {BOOT_MODE_OK, BLOCK_REFUSED}},
                ReplyFaultCase{"StaleVersionBeforeTheChecksum",
                               {{{.command = DeviceCommand::getChecksum}, fault::StaleFirst{VERSION}}},
                               {VERSION_REQUEST, CHECKSUM_OF_3},
                               {VERSION_REPLY, VERSION_REPLY, CHECKSUM_02FD}},
                ReplyFaultCase{"NothingStaleBeforeTheFirstReplyOfItsKind",
                               {{{}, fault::StaleFirst{DeviceCommand::getChecksum}}},
                               {VERSION_REQUEST},
                               {VERSION_REPLY}},
                ReplyFaultCase{"UnsolicitedFirst",
                               {{{}, fault::UnsolicitedFirst{NOTE_ON}}},
                               {VERSION_REQUEST},
                               {NOTE_ON, VERSION_REPLY}}),
        [](const auto& info) { return std::string(info.param.name); });

struct SplitCase {
    const char* name;
    bool listPerPacket;
    std::vector<std::vector<Bytes>> lists;
};

class SplitReplyTest : public DeviceFaultTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitReplyTest, ArrivesInPacketsOfTheSize) {
    SimulatedAudioInterface device;
    device.addFault({}, fault::Split{4, GetParam().listPerPacket});
    DeviceHost host(device);

    host.send(VERSION_REQUEST);

    EXPECT_EQ(host.packetsByList(), GetParam().lists);
}

INSTANTIATE_TEST_SUITE_P(
        Lists, SplitReplyTest,
        ::testing::Values(
                SplitCase{"OneList",
                          false,
                          {{{0xF0, 0x00, 0x21, 0x5C}, {0x35, 0x01, 0x02, 0x02}, {0x03, 0x2A, 0xF7}}}},
                SplitCase{"ListPerPacket",
                          true,
                          {{{0xF0, 0x00, 0x21, 0x5C}}, {{0x35, 0x01, 0x02, 0x02}}, {{0x03, 0x2A, 0xF7}}}}),
        [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceFaultTest, ALateReplyArrivesWhenItsTimeHasComeAfterWhatWasSentAhead) {
    standin::midi::useManualClock();
    SimulatedAudioInterface device;
    device.addFault({.command = VERSION}, fault::Delay{2s});
    device.addFault({.command = VERSION}, fault::UnsolicitedFirst{NOTE_ON});
    DeviceHost host(device);

    host.send(VERSION_REQUEST);
    standin::midi::advanceClock(1999ms);
    EXPECT_EQ(host.messages(), std::vector<Bytes>{NOTE_ON});

    standin::midi::advanceClock(1ms);
    EXPECT_EQ(host.messages(), (std::vector<Bytes>{NOTE_ON, VERSION_REPLY}));
}

TEST_F(DeviceFaultTest, ARefusedBlockIsNotWrittenUntilItIsAccepted) {
    SimulatedAudioInterface device;
    device.refuseBlock(5, 2);
    DeviceHost host(device);
    host.send(ENABLE_BOOT_MODE);

    host.send(zeroBlock(5));
    host.send(zeroBlock(5));
    EXPECT_EQ(device.flash()[5 * 32], 0xFF);
    host.send(zeroBlock(5));

    EXPECT_EQ(host.messages(), (std::vector<Bytes>{BOOT_MODE_OK, BLOCK_REFUSED, BLOCK_REFUSED, BLOCK_OK}));
    const Bytes flash = device.flash();
    EXPECT_TRUE(std::all_of(flash.begin() + 5 * 32, flash.begin() + 6 * 32,
                            [](std::uint8_t byte) { return byte == 0; }));
}

struct ChecksumErrorCase {
    const char* name;
    int delta;
    Bytes reply;
};

class WrongDeviceChecksumTest : public DeviceFaultTest,
                                public ::testing::WithParamInterface<ChecksumErrorCase> {};

// The three bytes 10 20 F0 sum to 0x0120.
TEST_P(WrongDeviceChecksumTest, IsOffByTheDeltaModulo65536) {
    SimulatedAudioInterface device({.initialFlash = {0x10, 0x20, 0xF0}});
    device.reportChecksumOffBy(GetParam().delta);
    DeviceHost host(device);

    host.send(CHECKSUM_OF_3);

    EXPECT_EQ(host.messages(), std::vector<Bytes>{GetParam().reply});
}

INSTANTIATE_TEST_SUITE_P(
        Deltas, WrongDeviceChecksumTest,
        ::testing::Values(
                ChecksumErrorCase{"OneMore",
                                  1,
                                  {0xF0, 0x00, 0x21, 0x5C, 0x35, 0x05, 0x03, 0x00, 0x21, 0x01, 0x4C, 0xF7}},
                ChecksumErrorCase{"DownToZero",
                                  -0x120,
                                  {0xF0, 0x00, 0x21, 0x5C, 0x35, 0x05, 0x03, 0x00, 0x00, 0x00, 0x2A, 0xF7}},
                ChecksumErrorCase{"WrapsBelowZero",
                                  -0x121,
                                  {0xF0, 0x00, 0x21, 0x5C, 0x35, 0x05, 0x03, 0x03, 0x7F, 0x7F, 0x2B, 0xF7}}),
        [](const auto& info) { return std::string(info.param.name); });

class VanishingTest : public DeviceFaultTest {
protected:
    // Boot mode, then blocks 0 and 1, all answered.
    void flashTwoBlocks(DeviceHost& host) {
        host.send(ENABLE_BOOT_MODE);
        host.send(zeroBlock(0));
        host.send(zeroBlock(1));
    }

    const std::vector<Bytes> answeredUpToBlock1{BOOT_MODE_OK, BLOCK_OK, BLOCK_OK};
};

TEST_F(VanishingTest, UnpluggedItsEndpointsAreGoneWhenTheNextRequestComes) {
    SimulatedAudioInterface device;
    device.vanishAfterBlock(1, Vanishing::removeEndpoints);
    DeviceHost host(device);
    flashTwoBlocks(host);
    EXPECT_EQ(MIDIGetNumberOfSources(), 1u);

    host.send(zeroBlock(2));

    EXPECT_EQ(host.messages(), answeredUpToBlock1);
    EXPECT_EQ(MIDIGetNumberOfSources(), 0u);
    EXPECT_EQ(MIDIGetNumberOfDestinations(), 0u);
    EXPECT_EQ(host.unsentCounts(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(VanishingTest, SilentItKeepsItsEndpointsAndAnswersNothing) {
    SimulatedAudioInterface device;
    device.vanishAfterBlock(1, Vanishing::silence);
    DeviceHost host(device);
    flashTwoBlocks(host);

    host.send(zeroBlock(2));
    host.send(VERSION_REQUEST);

    EXPECT_EQ(host.messages(), answeredUpToBlock1);
    EXPECT_EQ(MIDIGetNumberOfSources(), 1u);
    EXPECT_EQ(device.requests().size(), 5u);
}

TEST_F(VanishingTest, StalledItLeavesTheNextSendPendingUntilItsEndpointsGo) {
    std::optional<SimulatedAudioInterface> device(std::in_place);
    device->vanishAfterBlock(1, Vanishing::stallSends);
    DeviceHost host(*device);
    flashTwoBlocks(host);

    host.sendWithoutWaiting(zeroBlock(2));
    EXPECT_EQ(host.unsentCounts(), (std::vector<int>{0, 0, 0, -1}));

    device.reset();
    EXPECT_EQ(host.unsentCounts(), (std::vector<int>{0, 0, 0, 51}));
    EXPECT_EQ(host.messages(), answeredUpToBlock1);
}

TEST_F(VanishingTest, ARefusedBlockIsNotTheOneAfterWhichItVanishes) {
    SimulatedAudioInterface device;
    device.refuseBlock(1, 1);
    device.vanishAfterBlock(1, Vanishing::silence);
    DeviceHost host(device);
    flashTwoBlocks(host);

    host.send(zeroBlock(1));
    host.send(VERSION_REQUEST);

    EXPECT_EQ(host.messages(), (std::vector<Bytes>{BOOT_MODE_OK, BLOCK_OK, BLOCK_REFUSED, BLOCK_OK}));
}

TEST_F(DeviceFaultTest, AnUnsolicitedMessageArrivesUnasked) {
    SimulatedAudioInterface device;
    DeviceHost host(device);

    device.sendUnsolicited(VERSION_REPLY);
    standin::midi::waitUntilIdle();

    EXPECT_EQ(host.messages(), std::vector<Bytes>{VERSION_REPLY});
    EXPECT_TRUE(device.requests().empty());
}

}  // namespace
}  // namespace harlix::testing::test
