// The update procedure over in-test ports: a fake boot loader answers each
// request at once from a script, and a missing reply is a timeout at once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "tools/audio-interface-control-panel/app/Ht32Flasher.h"
#include "tools/audio-interface-control-panel/app/tests/Ht32Messages.h"
#include "tools/audio-interface-control-panel/app/tests/LogCapture.h"

using namespace ht32;
using ht32::testing::Bytes;
using ht32::testing::reply;
using ht32::testing::request;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

Bytes checksumReply(uint16_t sum) {
    const uint8_t low = sum & 0xFF;
    const uint8_t high = sum >> 8;
    return reply({0x05, 0x03, static_cast<uint8_t>((low >> 7) | ((high >> 7) << 1)),
                  static_cast<uint8_t>(low & 0x7F), static_cast<uint8_t>(high & 0x7F)});
}

const Bytes VERSION_REQUEST = request({0x01, 0x00});
const Bytes ENABLE_REQUEST = request({0x3F, 0x01, 0x01});
const Bytes DISABLE_REQUEST = request({0x3F, 0x01, 0x00});
const Bytes BLOCK_OK = reply({0x04, 0x01, 0x00});
const Bytes BLOCK_REFUSED = reply({0x04, 0x01, 0x01});

// The block message of a block number and its 32 bytes, written out.
Bytes blockRequest(unsigned block, const Bytes& data) {
    Bytes body{0x04, static_cast<uint8_t>(block & 0x7F), static_cast<uint8_t>(block >> 7), 0x20};
    for (size_t group = 0; group < 32; group += 4) {
        uint8_t topBits = 0;
        for (size_t i = 0; i < 4; ++i) {
            topBits |= static_cast<uint8_t>((data[group + i] >> 7) << i);
        }
        body.push_back(topBits);
        for (size_t i = 0; i < 4; ++i) {
            body.push_back(data[group + i] & 0x7F);
        }
    }
    return request(body);
}

// Records what is written and queues the script's replies to it; reading an
// empty queue is a timeout.
class FakeBootLoader {
public:
    using Script = std::function<std::vector<Bytes>(const Bytes& request)>;

    // A device that accepts everything and whose checksum is deviceChecksum.
    explicit FakeBootLoader(uint16_t deviceChecksum) {
        script = [deviceChecksum](const Bytes& request) -> std::vector<Bytes> {
            switch (request[5]) {
                case 0x01:
                    return {reply({0x01, 0x02, 0x01, 0x23})};
                case 0x3F:
                    return {reply({0x3F, 0x01, 0x00})};
                case 0x04:
                    return {BLOCK_OK};
                default:
                    return {checksumReply(deviceChecksum)};
            }
        };
    }

    std::unique_ptr<IReceiver> receiver() { return std::make_unique<Receiver>(*this); }
    std::unique_ptr<ITransmitter> transmitter() { return std::make_unique<Transmitter>(*this); }
    // Timeouts cost nothing here; the boot loader gets no time to start.
    Ht32Flasher flasher() { return Ht32Flasher(receiver(), transmitter(), Timing{.bootLoaderStartTime{}}); }

    Script script;
    std::vector<Bytes> written;
    std::deque<Bytes> replies;

private:
    struct Receiver : IReceiver {
        explicit Receiver(FakeBootLoader& device) : device(device) {}
        std::vector<uint8_t> read(std::chrono::steady_clock::time_point) override {
            if (device.replies.empty()) {
                throw ReadTimeout();
            }
            Bytes message = device.replies.front();
            device.replies.pop_front();
            return message;
        }
        FakeBootLoader& device;
    };

    struct Transmitter : ITransmitter {
        explicit Transmitter(FakeBootLoader& device) : device(device) {}
        void write(std::span<const uint8_t> message) override {
            device.written.emplace_back(message.begin(), message.end());
            for (Bytes& answer : device.script(device.written.back())) {
                device.replies.push_back(std::move(answer));
            }
        }
        FakeBootLoader& device;
    };
};

// The script of device, except that requests of the command get the replies given.
FakeBootLoader::Script answering(uint8_t command, FakeBootLoader::Script replies,
                                 FakeBootLoader::Script otherwise) {
    return [=](const Bytes& request) {
        return request[5] == command ? replies(request) : otherwise(request);
    };
}

Bytes imageOf(size_t size) {
    Bytes image(size);
    for (size_t i = 0; i < size; ++i) {
        image[i] = static_cast<uint8_t>(0x80 + i * 7);
    }
    return image;
}

uint16_t sumOf(const Bytes& bytes) {
    unsigned sum = 0;
    for (uint8_t byte : bytes) {
        sum += byte;
    }
    return static_cast<uint16_t>(sum);
}

Bytes slice(const Bytes& image, size_t first, size_t count) {
    return Bytes(image.begin() + first, image.begin() + first + count);
}

TEST(Ht32FlasherTest, ImageOf33BytesIsTwoBlocksPaddedThenTheEndBlock) {
    const Bytes image = imageOf(33);
    FakeBootLoader device(sumOf(image));
    std::vector<float> progress;
    LogCapture log;

    device.flasher().flash(image, [&](float value) { progress.push_back(value); });

    Bytes lastBlock(32, 0xFF);
    lastBlock[0] = image[32];
    EXPECT_THAT(device.written,
                ElementsAre(VERSION_REQUEST, ENABLE_REQUEST, blockRequest(0, slice(image, 0, 32)),
                            blockRequest(1, lastBlock), blockRequest(2, Bytes(32, 0)),
                            request({0x05, 0x05, 0x00, 0x21, 0x00, 0x00, 0x00}), DISABLE_REQUEST));
    EXPECT_THAT(progress, ElementsAre(1.0f / 3, 2.0f / 3, 1.0f));
    EXPECT_THAT(log.lines(), ElementsAre("info Getting firmware version...", "info Firmware version: 291",
                                         "info Enabling boot mode...", "info Enable boot mode: true",
                                         "info Flashing...", "info Flashing block 0", "info Flashing block 1",
                                         "info Flashing block 2", "info Verifying flash...",
                                         "info Verifying...", "info Done, disabling boot mode...",
                                         "info Disabling boot mode...", "info Disable boot mode: true"));
}

TEST(Ht32FlasherTest, EmptyImageWritesOnlyTheEndBlockNumbered0) {
    FakeBootLoader device(0);
    std::vector<float> progress;

    device.flasher().flash({}, [&](float value) { progress.push_back(value); });

    EXPECT_THAT(device.written,
                ElementsAre(VERSION_REQUEST, ENABLE_REQUEST, blockRequest(0, Bytes(32, 0)),
                            request({0x05, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00}), DISABLE_REQUEST));
    EXPECT_THAT(progress, ElementsAre(1.0f));
}

TEST(Ht32FlasherTest, BlockAlignedImageNeedsNoPadding) {
    const Bytes image = imageOf(64);
    FakeBootLoader device(sumOf(image));

    device.flasher().flash(image, {});

    ASSERT_EQ(device.written.size(), 7u);
    EXPECT_EQ(device.written[2], blockRequest(0, slice(image, 0, 32)));
    EXPECT_EQ(device.written[3], blockRequest(1, slice(image, 32, 32)));
    EXPECT_EQ(device.written[4], blockRequest(2, Bytes(32, 0)));
}

TEST(Ht32FlasherTest, ProgressStepsInSinglePrecision) {
    const Bytes image = imageOf(32 * 6);
    FakeBootLoader device(sumOf(image));
    std::vector<float> progress;

    device.flasher().flash(image, [&](float value) { progress.push_back(value); });

    const float step = 1.0f / 7;
    EXPECT_THAT(progress, ElementsAre(step, 2 * step, 3 * step, 4 * step, 5 * step, 6 * step, 7 * step));
}

TEST(Ht32FlasherTest, RefusedBlockIsWrittenAgainAtOnce) {
    const Bytes image = imageOf(32 * 6);
    FakeBootLoader device(sumOf(image));
    int refusals = 2;
    device.script = answering(
            0x04,
            [&](const Bytes& request) -> std::vector<Bytes> {
                return {request[6] == 5 && refusals-- > 0 ? BLOCK_REFUSED : BLOCK_OK};
            },
            device.script);
    LogCapture log;

    device.flasher().flash(image, {});

    EXPECT_EQ(
            std::count(device.written.begin(), device.written.end(), blockRequest(5, slice(image, 160, 32))),
            3);
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "info Flashing block 5"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "error Failed to flash block 5"), 0);
}

struct BlockFailureCase {
    const char* name;
    std::vector<Bytes> answer;  // to every writing of block 1
    std::vector<std::string> linesPerAttempt;
};

class BlockFailureTest : public ::testing::TestWithParam<BlockFailureCase> {};

TEST_P(BlockFailureTest, TenFailedAttemptsAreAnIoErrorAndBootModeStaysOn) {
    const Bytes image = imageOf(96);
    FakeBootLoader device(sumOf(image));
    device.script = answering(
            0x04,
            [&](const Bytes& request) {
                return request[6] == 1 ? GetParam().answer : std::vector<Bytes>{BLOCK_OK};
            },
            device.script);
    LogCapture log;

    EXPECT_THROW(device.flasher().flash(image, {}), IoError);

    EXPECT_EQ(std::count(device.written.begin(), device.written.end(), blockRequest(1, slice(image, 32, 32))),
              10);
    EXPECT_EQ(device.written.back(), blockRequest(1, slice(image, 32, 32)));
    std::vector<std::string> expected{"info Flashing block 1"};
    for (int attempt = 0; attempt < 10; ++attempt) {
        expected.insert(expected.end(), GetParam().linesPerAttempt.begin(), GetParam().linesPerAttempt.end());
    }
    expected.push_back("error Failed to flash block 1");
    const std::vector<std::string> lines = log.lines();
    EXPECT_THAT(std::vector(lines.end() - expected.size(), lines.end()), ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(
        Failures, BlockFailureTest,
        ::testing::Values(BlockFailureCase{"refused", {BLOCK_REFUSED}, {}},
                          BlockFailureCase{"unanswered", {}, {"error Timeout waiting for response"}},
                          BlockFailureCase{"answeredWithOtherReplies",
                                           {reply({0x3F, 0x01, 0x00}), reply({0x04, 0x02, 0x00, 0x00})},
                                           {"error Timeout waiting for response"}}),
        [](const auto& info) { return info.param.name; });

TEST(Ht32FlasherTest, RepliesToOtherRequestsAndInvalidMessagesAreSkipped) {
    const Bytes image = imageOf(40);
    FakeBootLoader device(sumOf(image));
    device.script = answering(
            0x05,
            [&](const Bytes&) -> std::vector<Bytes> {
                return {reply({0x01, 0x02, 0x01, 0x23}), {0x12, 0x34}, BLOCK_OK, checksumReply(sumOf(image))};
            },
            device.script);

    device.flasher().flash(image, {});

    EXPECT_EQ(device.written.back(), DISABLE_REQUEST);
}

TEST(Ht32FlasherTest, ChecksumMismatchIsAVerificationErrorAndBootModeStaysOn) {
    const Bytes image = imageOf(40);
    FakeBootLoader device(sumOf(image) + 1);

    EXPECT_THROW(device.flasher().flash(image, {}), VerificationError);

    EXPECT_EQ(device.written.back(), request({0x05, 0x05, 0x00, 0x28, 0x00, 0x00, 0x00}));
}

TEST(Ht32FlasherTest, ChecksumIsTheImageSumModulo65536) {
    const Bytes image(300, 0xFF);  // 76500 = 65536 + 0x2AD4
    FakeBootLoader device(0x2AD4);

    device.flasher().flash(image, {});

    EXPECT_EQ(device.written.back(), DISABLE_REQUEST);
}

TEST(Ht32FlasherTest, BootLoaderThatReportsFailureIsLoggedAndTheUpdateGoesOn) {
    const Bytes image = imageOf(8);
    FakeBootLoader device(sumOf(image));
    device.script = answering(
            0x3F, [](const Bytes&) { return std::vector<Bytes>{reply({0x3F, 0x01, 0x01})}; }, device.script);
    LogCapture log;

    device.flasher().flash(image, {});

    EXPECT_THAT(log.lines(), ::testing::Contains("info Enable boot mode: false"));
    EXPECT_THAT(log.lines(), ::testing::Contains("info Disable boot mode: false"));
    EXPECT_EQ(device.written.size(), 6u);
}

struct UnansweredCase {
    const char* name;
    uint8_t command;
    size_t writes;  // up to and including the unanswered request
};

class UnansweredRequestTest : public ::testing::TestWithParam<UnansweredCase> {};

TEST_P(UnansweredRequestTest, IsAnIoErrorAfterATimeoutLine) {
    FakeBootLoader device(sumOf(imageOf(8)));
    device.script =
            answering(GetParam().command, [](const Bytes&) { return std::vector<Bytes>{}; }, device.script);
    LogCapture log;

    EXPECT_THROW(device.flasher().flash(imageOf(8), {}), IoError);

    EXPECT_EQ(device.written.size(), GetParam().writes);
    EXPECT_EQ(log.lines().back(), "error Timeout waiting for response");
}

INSTANTIATE_TEST_SUITE_P(Requests, UnansweredRequestTest,
                         ::testing::Values(UnansweredCase{"version", 0x01, 1},
                                           UnansweredCase{"bootMode", 0x3F, 2},
                                           UnansweredCase{"checksum", 0x05, 5}),
                         [](const auto& info) { return info.param.name; });

TEST(Ht32FlasherTest, MissingPortIsDeviceNotFound) {
    FakeBootLoader device(0);
    EXPECT_THROW(Ht32Flasher(nullptr, device.transmitter(), Timing{}), DeviceNotFoundError);
    EXPECT_THROW(Ht32Flasher(device.receiver(), nullptr, Timing{}), DeviceNotFoundError);
}

}  // namespace
