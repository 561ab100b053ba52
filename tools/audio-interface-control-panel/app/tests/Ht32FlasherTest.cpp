// The update procedure over in-test ports, byte for byte: the requests it
// writes, the progress it reports, the lines it logs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "tools/audio-interface-control-panel/app/Ht32Flasher.h"
#include "tools/audio-interface-control-panel/app/tests/Ht32Messages.h"
#include "tools/audio-interface-control-panel/app/tests/LogCapture.h"

using namespace ht32;
using ht32::testing::Bytes;
using ht32::testing::reply;
using ht32::testing::request;
using ::testing::ElementsAre;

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

// A boot loader that accepts everything at once and reports the given
// checksum. It records what is written; reading before a reply was queued is
// a timeout.
class FakeBootLoader {
public:
    explicit FakeBootLoader(uint16_t deviceChecksum) : mDeviceChecksum(deviceChecksum) {}

    std::unique_ptr<IReceiver> receiver() { return std::make_unique<Receiver>(*this); }
    std::unique_ptr<ITransmitter> transmitter() { return std::make_unique<Transmitter>(*this); }
    // Timeouts cost nothing here; the boot loader gets no time to start.
    Ht32Flasher flasher() { return Ht32Flasher(receiver(), transmitter(), Timing{.bootLoaderStartTime{}}); }

    std::vector<Bytes> written;

private:
    Bytes replyTo(const Bytes& request) const {
        switch (request[5]) {
            case 0x01:
                return reply({0x01, 0x02, 0x01, 0x23});
            case 0x3F:
                return reply({0x3F, 0x01, 0x00});
            case 0x04:
                return reply({0x04, 0x01, 0x00});
            default:
                return checksumReply(mDeviceChecksum);
        }
    }

    struct Receiver : IReceiver {
        explicit Receiver(FakeBootLoader& device) : device(device) {}
        std::vector<uint8_t> read(WaitClock::time_point) override {
            if (device.mReplies.empty()) {
                throw ReadTimeout();
            }
            Bytes message = device.mReplies.front();
            device.mReplies.pop_front();
            return message;
        }
        FakeBootLoader& device;
    };

    struct Transmitter : ITransmitter {
        explicit Transmitter(FakeBootLoader& device) : device(device) {}
        void write(std::span<const uint8_t> message) override {
            device.written.emplace_back(message.begin(), message.end());
            device.mReplies.push_back(device.replyTo(device.written.back()));
        }
        FakeBootLoader& device;
    };

    uint16_t mDeviceChecksum;
    std::deque<Bytes> mReplies;
};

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

TEST(Ht32FlasherTest, ChecksumIsTheImageSumModulo65536) {
    const Bytes image(300, 0xFF);  // 76500 = 65536 + 0x2AD4
    FakeBootLoader device(0x2AD4);

    device.flasher().flash(image, {});

    EXPECT_EQ(device.written.back(), DISABLE_REQUEST);
}

TEST(Ht32FlasherTest, MissingPortIsDeviceNotFound) {
    FakeBootLoader device(0);
    EXPECT_THROW(Ht32Flasher(nullptr, device.transmitter(), Timing{}), DeviceNotFoundError);
    EXPECT_THROW(Ht32Flasher(device.receiver(), nullptr, Timing{}), DeviceNotFoundError);
}

}  // namespace
