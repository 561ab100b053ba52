// Whole firmware updates through the CoreMIDI transport against the simulated
// audio interface, with every fault the updater must survive. The updates run
// at their real timing on the stand-in's stopped clock, which their waits move
// on; one test waits on the steady clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "SimulatedAudioInterface.h"
#include "tools/audio-interface-control-panel/app/Ht32Flash.h"
#include "tools/audio-interface-control-panel/app/MakerSettings.h"
#include "tools/audio-interface-control-panel/app/tests/LogCapture.h"
#include "tools/audio-interface-control-panel/app/tests/StandInWaitClock.h"

namespace midi = standin::midi;
using namespace harlix::testing;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using namespace std::chrono_literals;

namespace {

const auto REPLY_TIMEOUT = ht32::Timing{}.replyTimeout;

AudioInterfaceConfig ourInterface() {
    return {.manufacturerId = ht32::MANUFACTURER_ID, .manufacturerName = MIDI_COMPANY_NAME};
}

Bytes imageOf(size_t size) {
    Bytes image(size);
    for (size_t i = 0; i < size; ++i) {
        image[i] = static_cast<uint8_t>(0xC5 + i * 13);
    }
    return image;
}

std::vector<size_t> lengthsOf(const std::vector<LoggedRequest>& requests) {
    std::vector<size_t> lengths;
    for (const LoggedRequest& request : requests) {
        lengths.push_back(request.bytes.size());
    }
    return lengths;
}

bool memoryHolds(const SimulatedAudioInterface& device, const Bytes& image) {
    const Bytes flash = device.flash();
    return std::equal(image.begin(), image.end(), flash.begin());
}

// The requests that wrote the block: FlashBlock (byte 5) with its number (bytes 6 and 7).
std::vector<LoggedRequest> writesOfBlock(const SimulatedAudioInterface& device, unsigned block) {
    std::vector<LoggedRequest> writes;
    for (const LoggedRequest& request : device.requests()) {
        if (request.bytes.size() == 51 && request.bytes[6] == (block & 0x7F) &&
            request.bytes[7] == block >> 7) {
            writes.push_back(request);
        }
    }
    return writes;
}

class Ht32UpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        midi::reset();
        clock.emplace();
        timing.clock = &*clock;
    }
    void TearDown() override {
        clock.reset();
        midi::reset();
    }

    std::optional<StandInWaitClock> clock;
    ht32::Timing timing;
};

TEST_F(Ht32UpdateTest, SmallImageIsWrittenVerifiedAndTheBootLoaderLeft) {
    SimulatedAudioInterface device(ourInterface());
    const Bytes image = imageOf(100);
    std::vector<float> progress;
    LogCapture log;

    ht32::flash(image, [&](float value) { progress.push_back(value); }, timing);

    EXPECT_THAT(lengthsOf(device.requests()), ElementsAre(9, 10, 51, 51, 51, 51, 51, 14, 10));
    EXPECT_THAT(progress, ElementsAre(1.0f / 5, 2.0f / 5, 3.0f / 5, 4.0f / 5, 1.0f));
    EXPECT_TRUE(memoryHolds(device, image));
    EXPECT_EQ(device.mode(), DeviceMode::application);
    EXPECT_THAT(log.lines(),
                ElementsAre("info Getting firmware version...", "info Firmware version: 515",
                            "info Enabling boot mode...", "info Enable boot mode: true", "info Flashing...",
                            "info Flashing block 0", "info Flashing block 1", "info Flashing block 2",
                            "info Flashing block 3", "info Flashing block 4", "info Verifying flash...",
                            "info Verifying...", "info Done, disabling boot mode...",
                            "info Disabling boot mode...", "info Disable boot mode: true"));
}

struct SizeCase {
    const char* name;
    size_t size;
    std::vector<size_t> requestLengths;
};

class ImageSizeTest : public Ht32UpdateTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ImageSizeTest, WritesEveryBlockAndTheEndBlock) {
    SimulatedAudioInterface device(ourInterface());
    const Bytes image = imageOf(GetParam().size);

    ht32::flash(image, {}, timing);

    EXPECT_THAT(lengthsOf(device.requests()), ElementsAreArray(GetParam().requestLengths));
    EXPECT_TRUE(memoryHolds(device, image));
    EXPECT_EQ(device.mode(), DeviceMode::application);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ImageSizeTest,
                         ::testing::Values(SizeCase{"empty", 0, {9, 10, 51, 14, 10}},
                                           SizeCase{"oneBlock", 32, {9, 10, 51, 51, 14, 10}},
                                           SizeCase{"twoBlocks", 64, {9, 10, 51, 51, 51, 14, 10}}),
                         [](const auto& info) { return info.param.name; });

enum class Outcome { success, ioError, verificationError, deviceNotFound };

struct FaultCase {
    const char* name;
    std::function<void(SimulatedAudioInterface&)> arrange;
    Outcome outcome;
    DeviceMode modeAfter;
    std::string logLine;  // among the lines written; empty for none in particular
};

class FaultTest : public Ht32UpdateTest, public ::testing::WithParamInterface<FaultCase> {};

void flashAndExpect(const Bytes& image, Outcome outcome, const ht32::Timing& timing) {
    switch (outcome) {
        case Outcome::success:
            EXPECT_NO_THROW(ht32::flash(image, {}, timing));
            break;
        case Outcome::ioError:
            try {
                ht32::flash(image, {}, timing);
                ADD_FAILURE() << "no error";
            } catch (const ht32::DeviceNotFoundError&) {
                ADD_FAILURE() << "DeviceNotFoundError";
            } catch (const ht32::IoError&) {
            }
            break;
        case Outcome::verificationError:
            EXPECT_THROW(ht32::flash(image, {}, timing), ht32::VerificationError);
            break;
        case Outcome::deviceNotFound:
            EXPECT_THROW(ht32::flash(image, {}, timing), ht32::DeviceNotFoundError);
            break;
    }
}

TEST_P(FaultTest, EndsAsExpected) {
    SimulatedAudioInterface device(ourInterface());
    GetParam().arrange(device);
    const Bytes image = imageOf(150);
    LogCapture log;

    flashAndExpect(image, GetParam().outcome, timing);

    if (GetParam().outcome == Outcome::success) {
        EXPECT_TRUE(memoryHolds(device, image));
    }
    EXPECT_EQ(device.mode(), GetParam().modeAfter);
    if (!GetParam().logLine.empty()) {
        EXPECT_THAT(log.lines(), Contains(GetParam().logLine));
    }
}

using enum DeviceCommand;
using enum DeviceMode;

INSTANTIATE_TEST_SUITE_P(
        Faults, FaultTest,
        ::testing::Values(
                FaultCase{"wrongDeviceChecksum", [](auto& device) { device.reportChecksumOffBy(1); },
                          Outcome::verificationError, bootLoader, ""},
                FaultCase{"blockRefusedTenTimes", [](auto& device) { device.refuseBlock(2, 10); },
                          Outcome::ioError, bootLoader, "error Failed to flash block 2"},
                FaultCase{"blockRefusedNineTimes", [](auto& device) { device.refuseBlock(2, 9); },
                          Outcome::success, application, ""},
                FaultCase{
                        "noVersionReply",
                        [](auto& device) { device.addFault({.command = getFirmwareVersion}, fault::Drop{}); },
                        Outcome::ioError, application, "error Timeout waiting for response"},
                FaultCase{"versionReplyOneByteTooLong",
                          [](auto& device) {
                              device.addFault({.command = getFirmwareVersion}, fault::ExtraByte{});
                          },
                          Outcome::ioError, application, "error Timeout waiting for response"},
                FaultCase{"bootModeStatus1",
                          [](auto& device) {
                              device.addFault({.command = setBootMode, .bootModePayload = 1},
                                              fault::Status{1});
                          },
                          Outcome::success, application, "info Enable boot mode: false"},
                FaultCase{"staleVersionReplyBeforeTheChecksum",
                          [](auto& device) {
                              device.addFault({.command = getChecksum},
                                              fault::StaleFirst{getFirmwareVersion});
                          },
                          Outcome::success, application, ""},
                FaultCase{"staleBlockReplyBeforeTheBootModeOff",
                          [](auto& device) {
                              device.addFault({.command = setBootMode, .bootModePayload = 0},
                                              fault::StaleFirst{flashBlock});
                          },
                          Outcome::success, application, "info Disable boot mode: true"},
                FaultCase{"unsolicitedMessageBeforeABlockReply",
                          [](auto& device) {
                              device.addFault({.command = flashBlock, .block = 1},
                                              fault::UnsolicitedFirst{{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}});
                          },
                          Outcome::success, application, ""},
                FaultCase{"blockReplyWithBadChecksumOnce",
                          [](auto& device) {
                              device.addFault({.command = flashBlock, .block = 1, .times = 1},
                                              fault::CorruptChecksum{});
                          },
                          Outcome::success, application, "error Timeout waiting for response"},
                FaultCase{"checksumReplyWithWrongCommand",
                          [](auto& device) {
                              device.addFault({.command = getChecksum}, fault::WrongCommand{0x02});
                          },
                          Outcome::ioError, bootLoader, "error Timeout waiting for response"},
                FaultCase{"everyReplySplitIntoPackets",
                          [](auto& device) { device.addFault({}, fault::Split{3}); }, Outcome::success,
                          application, ""},
                FaultCase{"everyReplySplitIntoPacketLists",
                          [](auto& device) { device.addFault({}, fault::Split{2, true}); }, Outcome::success,
                          application, ""},
                FaultCase{"lateBlockReply",
                          [](auto& device) {
                              device.addFault({.command = flashBlock, .block = 1, .times = 1},
                                              fault::Delay{REPLY_TIMEOUT * 3 / 2});
                          },
                          Outcome::success, application, "error Timeout waiting for response"},
                // Block 1's first reply comes late, at 1.6 timeouts, while block 2
                // (written at 1 timeout) waits, before block 2's refusal (at 2.2):
                // block 2 counts as written, and only the checksum tells.
                FaultCase{"lateBlockReplyTakenForARefusedBlock",
                          [](auto& device) {
                              device.addFault({.command = flashBlock, .block = 1, .times = 1},
                                              fault::Delay{REPLY_TIMEOUT * 16 / 10});
                              device.refuseBlock(2, 1);
                              device.addFault({.command = flashBlock, .block = 2, .times = 1},
                                              fault::Delay{REPLY_TIMEOUT * 12 / 10});
                          },
                          Outcome::verificationError, bootLoader, ""},
                FaultCase{"unpluggedMidUpdate",
                          [](auto& device) { device.vanishAfterBlock(2, Vanishing::removeEndpoints); },
                          Outcome::ioError, bootLoader, "error Could not send sysex message: -10834"},
                FaultCase{"silentMidUpdate",
                          [](auto& device) { device.vanishAfterBlock(2, Vanishing::silence); },
                          Outcome::ioError, bootLoader, "error Failed to flash block 3"}),
        [](const auto& info) { return info.param.name; });

TEST_F(Ht32UpdateTest, NoInterfaceIsDeviceNotFoundBeforeAnythingIsSent) {
    const MIDIEndpointRef decoy = midi::addDestination("DAW", "Other Maker");
    LogCapture log;

    EXPECT_THROW(ht32::flash(imageOf(10), {}, timing), ht32::DeviceNotFoundError);

    EXPECT_TRUE(midi::sentTo(decoy).empty());
    EXPECT_THAT(log.lines(), ElementsAre("error Could not find source MIDI port",
                                         "error Could not find destination MIDI port"));
}

TEST_F(Ht32UpdateTest, BlockRefusedTwiceIsWrittenThreeTimesAndLoggedOnce) {
    SimulatedAudioInterface device(ourInterface());
    device.refuseBlock(1, 2);
    LogCapture log;

    ht32::flash(imageOf(150), {}, timing);

    EXPECT_EQ(writesOfBlock(device, 1).size(), 3u);
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "info Flashing block 1"), 1);
}

TEST_F(Ht32UpdateTest, UnansweredBlockIsWrittenTenTimesOneTimeoutApart) {
    SimulatedAudioInterface device(ourInterface());
    device.addFault({.command = DeviceCommand::flashBlock, .block = 2}, fault::Drop{});
    LogCapture log;

    EXPECT_THROW(ht32::flash(imageOf(150), {}, timing), ht32::IoError);

    const std::vector<LoggedRequest> writes = writesOfBlock(device, 2);
    ASSERT_EQ(writes.size(), 10u);
    for (size_t i = 1; i < writes.size(); ++i) {
        EXPECT_EQ(writes[i].time - writes[i - 1].time, 1s) << "write " << i;
    }
    std::vector<std::string> expected(10, "error Timeout waiting for response");
    expected.push_back("error Failed to flash block 2");
    const std::vector<std::string> lines = log.lines();
    EXPECT_THAT(std::vector(lines.end() - 11, lines.end()), ElementsAreArray(expected));
    EXPECT_EQ(device.requests().back().bytes, writes.back().bytes);
}

TEST_F(Ht32UpdateTest, OversizedImageIsRefusedBeforeTheDeviceHearsOfIt) {
    SimulatedAudioInterface device(ourInterface());
    const LogCapture log;

    EXPECT_NO_THROW(ht32::flash(imageOf(ht32::MAX_IMAGE_SIZE), {}, timing));
    const size_t requestsOfTheLargestImage = device.requests().size();
    EXPECT_THROW(ht32::flash(imageOf(ht32::MAX_IMAGE_SIZE + 1), {}, timing), ht32::ImageTooLargeError);

    EXPECT_EQ(requestsOfTheLargestImage, 2 + 16383 + 1 + 2u);
    EXPECT_EQ(device.requests().size(), requestsOfTheLargestImage);
}

TEST_F(Ht32UpdateTest, BootLoaderIsGivenItsTimeBeforeTheFirstBlock) {
    SimulatedAudioInterface device(ourInterface());

    ht32::flash(imageOf(10), {}, timing);

    const std::vector<LoggedRequest> requests = device.requests();
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[2].time - requests[1].time, 100ms) << "from enabling the boot loader to block 0";
}

// The one update that waits at real speed, on the steady clock that every
// update but the tests' uses.
TEST(Ht32UpdateOnTheSteadyClockTest, UnansweredVersionRequestTimesOutAfterOneSecond) {
    midi::reset();
    SimulatedAudioInterface device(ourInterface());
    device.addFault({.command = DeviceCommand::getFirmwareVersion}, fault::Drop{});

    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(ht32::getFirmwareVersion(), ht32::IoError);

    EXPECT_GE(std::chrono::steady_clock::now() - start, 1s);
}

}  // namespace
