// The simulated audio interface as the updater meets it when nothing goes
// wrong: its endpoints, one reply to every request, its modes, its flash
// memory and its log.

#include <chrono>
#include <string>

#include "DeviceHost.h"
#include "MessageTables.h"

namespace harlix::testing::test {
namespace {

using namespace std::chrono_literals;

class DeviceTest : public ::testing::Test {
protected:
    void TearDown() override { standin::midi::reset(); }
};

bool holdsText(CFStringRef string, const char* text) {
    CFStringRef expected = CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
    const bool equal = CFEqual(string, expected);
    CFRelease(expected);
    return equal;
}

bool hasProperty(MIDIEndpointRef endpoint, CFStringRef property, const char* text) {
    CFStringRef value = nullptr;
    if (MIDIObjectGetStringProperty(endpoint, property, &value) != noErr) {
        return false;
    }
    const bool equal = holdsText(value, text);
    CFRelease(value);
    return equal;
}

TEST_F(DeviceTest, IsASourceAndADestinationWithItsPortNameAndManufacturerUntilDestroyed) {
    {
        SimulatedAudioInterface device({.manufacturerName = "Maker", .portName = "Port"});

        ASSERT_EQ(MIDIGetNumberOfSources(), 1u);
        ASSERT_EQ(MIDIGetNumberOfDestinations(), 1u);
        EXPECT_EQ(MIDIGetSource(0), device.source());
        EXPECT_EQ(MIDIGetDestination(0), device.destination());
        for (MIDIEndpointRef endpoint : {device.source(), device.destination()}) {
            EXPECT_TRUE(hasProperty(endpoint, kMIDIPropertyName, "Port"));
            EXPECT_TRUE(hasProperty(endpoint, kMIDIPropertyManufacturer, "Maker"));
        }
    }
    EXPECT_EQ(MIDIGetNumberOfSources(), 0u);
    EXPECT_EQ(MIDIGetNumberOfDestinations(), 0u);
}

TEST_F(DeviceTest, TheDefaultsAreTheDawPortOfHarlix) {
    SimulatedAudioInterface device;

    EXPECT_TRUE(hasProperty(device.source(), kMIDIPropertyName, "DAW"));
    EXPECT_TRUE(hasProperty(device.destination(), kMIDIPropertyManufacturer, "Harlix"));
}

struct AnswerCase {
    const char* name;
    Bytes initialFlash;
    std::vector<Bytes> requests;
    std::vector<Bytes> replies;
};

class DeviceAnswerTest : public DeviceTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DeviceAnswerTest, EachRequestGetsExactlyItsReply) {
    SimulatedAudioInterface device({.initialFlash = GetParam().initialFlash});
    DeviceHost host(device);

    for (const Bytes& request : GetParam().requests) {
        host.send(request);
    }

    EXPECT_EQ(host.messages(), GetParam().replies);
}

Bytes withByte(Bytes message, std::size_t at, std::uint8_t value) {
    message[at] = value;
    return message;
}

Bytes sumTo0xB492() {
    Bytes flash(182, 0xFF);
    flash.back() = 0x47;
    return flash;
}

INSTANTIATE_TEST_SUITE_P(
        Requests, DeviceAnswerTest,
        ::testing::Values(
                AnswerCase{"FirmwareVersion", {}, {VERSION_REQUEST}, {VERSION_REPLY}},
                AnswerCase{"EnableBootMode", {}, {ENABLE_BOOT_MODE}, {BOOT_MODE_OK}},
                AnswerCase{"DisableBootMode",
                           {},
                           {ENABLE_BOOT_MODE, DISABLE_BOOT_MODE},
                           {BOOT_MODE_OK, BOOT_MODE_OK}},
                AnswerCase{"ChecksumOfThreeBytes", {0x10, 0x20, 0xF0}, {CHECKSUM_OF_3}, {CHECKSUM_0120}},
                AnswerCase{"ChecksumWithTopBits", sumTo0xB492(), {CHECKSUM_OF_182}, {CHECKSUM_B492}},
                AnswerCase{
                        "BlockInTheBootLoader", {}, {ENABLE_BOOT_MODE, BLOCK_200}, {BOOT_MODE_OK, BLOCK_OK}},
                AnswerCase{"BlockInTheApplication", {}, {BLOCK_200}, {BLOCK_REFUSED}},
                AnswerCase{"BlockWithABadChecksum",
                           {},
                           {ENABLE_BOOT_MODE, withByte(BLOCK_200, 49, 0x2C)},
                           {BOOT_MODE_OK, BLOCK_REFUSED}},
                // 31 data bytes said, with the checksum to match.
                AnswerCase{"BlockWithAWrongCount",
                           {},
                           {ENABLE_BOOT_MODE, withByte(withByte(BLOCK_200, 8, 0x1F), 49, 0x2A)},
                           {BOOT_MODE_OK, BLOCK_REFUSED}}),
        [](const auto& info) { return std::string(info.param.name); });

struct IgnoredCase {
    const char* name;
    Bytes request;
};

class DeviceIgnoresTest : public DeviceTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(DeviceIgnoresTest, LogsTheRequestButAnswersNothing) {
    SimulatedAudioInterface device;
    DeviceHost host(device);

    host.send(GetParam().request);

    EXPECT_TRUE(host.messages().empty());
    ASSERT_EQ(device.requests().size(), 1u);
    EXPECT_EQ(device.requests()[0].bytes, GetParam().request);
}

INSTANTIATE_TEST_SUITE_P(
        Requests, DeviceIgnoresTest,
        ::testing::Values(
                IgnoredCase{"OtherManufacturer", {0xF0, 0x00, 0x21, 0x5D, 0x35, 0x01, 0x00, 0x24, 0xF7}},
                IgnoredCase{"OtherFamily", {0xF0, 0x00, 0x21, 0x5C, 0x36, 0x01, 0x00, 0x24, 0xF7}},
                IgnoredCase{"BadChecksum", {0xF0, 0x00, 0x21, 0x5C, 0x35, 0x01, 0x00, 0x24, 0xF7}},
                IgnoredCase{"ChecksumWithoutTheStartByte",
                            {0xF0, 0x00, 0x21, 0x5C, 0x35, 0x01, 0x00, 0x33, 0xF7}},
                IgnoredCase{"VersionWithAPayload",
                            {0xF0, 0x00, 0x21, 0x5C, 0x35, 0x01, 0x01, 0x00, 0x24, 0xF7}},
                IgnoredCase{"UnknownCommand", {0xF0, 0x00, 0x21, 0x5C, 0x35, 0x02, 0x00, 0x24, 0xF7}},
                IgnoredCase{"BootModePayloadTwo",
                            {0xF0, 0x00, 0x21, 0x5C, 0x35, 0x3F, 0x01, 0x02, 0x64, 0xF7}},
                IgnoredCase{"Truncated", {0xF0, 0x00, 0x21, 0x5C, 0x35, 0x01, 0xF7}},
                IgnoredCase{"NotSystemExclusive", {0x90, 0x40, 0x7F}}),
        [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceTest, BootModeRequestsSwitchBetweenApplicationAndBootLoader) {
    SimulatedAudioInterface device;
    DeviceHost host(device);
    EXPECT_EQ(device.mode(), DeviceMode::application);

    host.send(ENABLE_BOOT_MODE);
    EXPECT_EQ(device.mode(), DeviceMode::bootLoader);
    host.send(DISABLE_BOOT_MODE);
    EXPECT_EQ(device.mode(), DeviceMode::application);
}

TEST_F(DeviceTest, ABlockIsWrittenWhereItsNumberSaysAndNothingElseChanges) {
    SimulatedAudioInterface device({.initialFlash = {0x01, 0x02}});
    DeviceHost host(device);

    host.send(ENABLE_BOOT_MODE);
    host.send(BLOCK_200);

    Bytes expected(SimulatedAudioInterface::FLASH_SIZE, 0xFF);
    expected[0] = 0x01;
    expected[1] = 0x02;
    const Bytes block{0xFF, 0x00, 0x80, 0x7F, 0x81, 0x82, 0x83, 0x84};
    std::copy(block.begin(), block.end(), expected.begin() + 200 * 32);
    std::fill(expected.begin() + 200 * 32 + 8, expected.begin() + 201 * 32, 0x00);
    EXPECT_TRUE(device.flash() == expected);
}

TEST_F(DeviceTest, RequestsAreLoggedAsTheyCameWithTheirTimes) {
    standin::midi::useManualClock();
    const Clock::time_point start = standin::midi::now();
    SimulatedAudioInterface device;
    DeviceHost host(device);

    host.send(VERSION_REQUEST);
    standin::midi::advanceClock(10ms);
    host.send(ENABLE_BOOT_MODE);

    const std::vector<LoggedRequest> requests = device.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].time, start);
    EXPECT_EQ(requests[0].bytes, VERSION_REQUEST);
    EXPECT_EQ(requests[1].time, start + 10ms);
    EXPECT_EQ(requests[1].bytes, ENABLE_BOOT_MODE);
}

TEST_F(DeviceTest, ItsSettingsMustTravelAsSevenBitBytes) {
    EXPECT_THROW(SimulatedAudioInterface({.firmwareVersion = 0x0180}), std::invalid_argument);
    EXPECT_THROW(SimulatedAudioInterface({.manufacturerId = {0x00, 0x80, 0x00}}), std::invalid_argument);
}

}  // namespace
}  // namespace harlix::testing::test
