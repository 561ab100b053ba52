// Firmware images of every length through the updater's block splitter, to a
// device in the same process that answers every request at once: an update
// that reports success has written the image, padded its last block and
// written the end block, and its progress runs from 0 to 1 without going back
// and ends at 1.
//
// Input: the image's length (the low three bytes of a little-endian u32,
// modulo the largest image + 1), then bytes repeated to make up the image.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <span>
#include <vector>

#include "DeviceMessages.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "tools/audio-interface-control-panel/app/Ht32Flasher.h"
#include "tools/audio-interface-control-panel/app/MakerSettings.h"

using namespace harlix::testing;

namespace {

constexpr size_t BLOCK = ht32::BLOCK_SIZE;

// A device that answers in the same call, and so has always answered by the
// time the updater reads.
struct Device {
    Bytes flash = Bytes(SimulatedAudioInterface::FLASH_SIZE, 0xFF);
    std::deque<Bytes> replies;

    void handle(std::span<const uint8_t> message) {
        device::Request request;
        fuzzCheck(device::readRequest(message, ht32::MANUFACTURER_ID, request) == device::Reading::request,
                  "the updater sends well-formed requests");
        switch (request.command) {
            case DeviceCommand::getFirmwareVersion:
                return answer(device::versionReply(ht32::MANUFACTURER_ID, 0x0203));
            case DeviceCommand::setBootMode:
                return answer(device::statusReply(ht32::MANUFACTURER_ID, request.command, 0));
            case DeviceCommand::flashBlock:
                fuzzCheck((request.block + 1) * BLOCK <= flash.size(), "blocks lie in the flash memory");
                std::copy(request.data.begin(), request.data.end(), flash.begin() + request.block * BLOCK);
                return answer(device::statusReply(ht32::MANUFACTURER_ID, request.command, 0));
            case DeviceCommand::getChecksum: {
                fuzzCheck(request.length <= flash.size(), "the checksum covers the flash memory");
                uint16_t sum = 0;
                for (size_t i = 0; i < request.length; ++i) {
                    sum = static_cast<uint16_t>(sum + flash[i]);
                }
                return answer(device::checksumReply(ht32::MANUFACTURER_ID, sum));
            }
        }
    }
    // Without its F0 and F7, as the receiver hands messages out.
    void answer(const Bytes& reply) { replies.emplace_back(reply.begin() + 1, reply.end() - 1); }
};

class Transmitter final : public ITransmitter {
public:
    explicit Transmitter(Device& device) : mDevice(device) {}
    void write(std::span<const uint8_t> message) override { mDevice.handle(message); }

private:
    Device& mDevice;
};

class Receiver final : public IReceiver {
public:
    explicit Receiver(Device& device) : mDevice(device) {}
    std::vector<uint8_t> read(WaitClock::time_point) override {
        if (mDevice.replies.empty()) {
            throw ReadTimeout();
        }
        Bytes reply = std::move(mDevice.replies.front());
        mDevice.replies.pop_front();
        return reply;
    }

private:
    Device& mDevice;
};

// Time stands still: every reply is there before it is waited for.
class StillClock final : public WaitClock {
public:
    time_point now() override { return {}; }
    void waitUntil(std::condition_variable&, std::unique_lock<std::mutex>&, time_point) override {}
    void sleepFor(std::chrono::milliseconds) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const size_t length = (input.u32() & 0xFFFFFF) % (ht32::MAX_IMAGE_SIZE + 1);
    const auto pattern = input.rest();
    Bytes image(length);
    for (size_t i = 0; i < length; ++i) {
        image[i] = pattern.empty() ? static_cast<uint8_t>(i) : pattern[i % pattern.size()];
    }

    Device device;
    StillClock clock;
    std::vector<float> progress;
    ht32::Ht32Flasher flasher(std::make_unique<Receiver>(device), std::make_unique<Transmitter>(device),
                              {.clock = &clock});
    flasher.flash(image, [&](float value) { progress.push_back(value); });

    const size_t blocks = (length + BLOCK - 1) / BLOCK;
    fuzzCheck(std::equal(image.begin(), image.end(), device.flash.begin()), "the image is written");
    fuzzCheck(std::all_of(device.flash.begin() + length, device.flash.begin() + blocks * BLOCK,
                          [](uint8_t byte) { return byte == 0xFF; }),
              "the last block is padded as erased flash");
    fuzzCheck(std::all_of(device.flash.begin() + blocks * BLOCK, device.flash.begin() + (blocks + 1) * BLOCK,
                          [](uint8_t byte) { return byte == 0; }),
              "the end block follows the image");
    // The last step is (n + 1) times 1 / (n + 1), both in single precision.
    fuzzCheck(progress.size() == blocks + 1 && std::is_sorted(progress.begin(), progress.end()) &&
                      progress.front() > 0 &&
                      std::abs(progress.back() - 1.0f) <= std::numeric_limits<float>::epsilon(),
              "the progress runs from 0 to 1, once per block and for the end block");
    return 0;
}
