#include "tools/audio-interface-control-panel/app/Ht32Flasher.h"

#include <algorithm>
#include <array>

#include "base/core/Log.h"
#include "base/core/StringBuilder.h"

using base::core::logError;
using base::core::logInfo;

namespace ht32 {

namespace {

constexpr int ATTEMPTS_PER_BLOCK = 10;
// Erased flash reads as 0xFF; the device's checksum leaves the padding out.
constexpr uint8_t PAD_BYTE = 0xFF;

base::core::String textWithNumber(const char* text, unsigned number) {
    base::core::StringBuilder line(text);
    line + number;
    return line;
}

base::core::String textWithFlag(const char* text, bool flag) {
    base::core::StringBuilder line(text);
    line + flag;
    return line;
}

uint16_t sumOf(std::span<const uint8_t> image) {
    uint16_t sum = 0;
    for (uint8_t byte : image) {
        sum = static_cast<uint16_t>(sum + byte);
    }
    return sum;
}

}  // namespace

Ht32Flasher::Ht32Flasher(std::unique_ptr<IReceiver> receiver, std::unique_ptr<ITransmitter> transmitter,
                         const Timing& timing)
    : mReceiver(std::move(receiver)), mTransmitter(std::move(transmitter)), mTiming(timing) {
    if (!mReceiver || !mTransmitter) {
        throw DeviceNotFoundError();
    }
}

template <class T>
std::optional<T> Ht32Flasher::awaitResponse() {
    const WaitClock::time_point deadline = mTiming.clock->now() + mTiming.replyTimeout;
    while (mTiming.clock->now() < deadline) {
        std::vector<uint8_t> message;
        try {
            message = mReceiver->read(deadline);
        } catch (const ReadTimeout&) {
            break;
        }
        try {
            const Response response = parseResponse(message);
            if (const T* reply = std::get_if<T>(&response)) {
                return *reply;
            }
        } catch (const InvalidResponseSysex&) {
            // Not a reply of the protocol: wait on for one.
        }
    }
    return std::nullopt;
}

template <class T>
T Ht32Flasher::waitForResponse() {
    const std::optional<T> reply = awaitResponse<T>();
    if (!reply) {
        logError("Timeout waiting for response");
        throw IoError();
    }
    return *reply;
}

uint16_t Ht32Flasher::getFirmwareVersion() {
    logInfo("Getting firmware version...");
    mTransmitter->write(getCommandSysEx(CommandId::GetFirmwareVersion, {}));
    return waitForResponse<FirmwareVersionResponse>().version;
}

bool Ht32Flasher::setBootMode(bool enabled) {
    const uint8_t payload[] = {enabled ? uint8_t{1} : uint8_t{0}};
    mTransmitter->write(getCommandSysEx(CommandId::SetBootMode, payload));
    return waitForResponse<BootModeResponse>().ok;
}

void Ht32Flasher::flashSingleBlock(unsigned block, std::span<const uint8_t, BLOCK_SIZE> data) {
    logInfo(textWithNumber("Flashing block ", block));
    const std::vector<uint8_t> message = getFlashBlockSysEx(block, data);
    for (int attempt = 0; attempt < ATTEMPTS_PER_BLOCK; ++attempt) {
        mTransmitter->write(message);
        const std::optional<FlashBlockResponse> reply = awaitResponse<FlashBlockResponse>();
        if (!reply) {
            logError("Timeout waiting for response");
        } else if (reply->ok) {
            return;
        }
    }
    logError(textWithNumber("Failed to flash block ", block));
    throw IoError();
}

void Ht32Flasher::flashBlocks(std::span<const uint8_t> image, const ProgressCallback& progress) {
    const unsigned blockCount = static_cast<unsigned>((image.size() + BLOCK_SIZE - 1) / BLOCK_SIZE);
    const float step = 1.0f / static_cast<float>(blockCount + 1);
    const auto report = [&](unsigned blocksDone) {
        if (progress) {
            progress(static_cast<float>(blocksDone) * step);
        }
    };
    for (unsigned block = 0; block < blockCount; ++block) {
        // The last block may be partial: only the bytes that exist are read.
        const size_t offset = block * BLOCK_SIZE;
        const auto bytes = image.subspan(offset, std::min(BLOCK_SIZE, image.size() - offset));
        std::array<uint8_t, BLOCK_SIZE> data;
        std::fill(std::copy(bytes.begin(), bytes.end(), data.begin()), data.end(), PAD_BYTE);
        flashSingleBlock(block, data);
        report(block + 1);
    }
    const std::array<uint8_t, BLOCK_SIZE> endBlock{};
    flashSingleBlock(blockCount, endBlock);
    report(blockCount + 1);
}

void Ht32Flasher::verify(std::span<const uint8_t> image) {
    logInfo("Verifying flash...");
    logInfo("Verifying...");
    mTransmitter->write(getChecksumSysEx(static_cast<uint32_t>(image.size())));
    if (waitForResponse<ChecksumResponse>().checksum != sumOf(image)) {
        throw VerificationError();
    }
}

void Ht32Flasher::flash(std::span<const uint8_t> image, const ProgressCallback& progress) {
    const uint16_t version = getFirmwareVersion();
    logInfo(textWithNumber("Firmware version: ", version));

    logInfo("Enabling boot mode...");
    // The update goes on even when the boot loader reports a failure.
    logInfo(textWithFlag("Enable boot mode: ", setBootMode(true)));
    mTiming.clock->sleepFor(mTiming.bootLoaderStartTime);

    logInfo("Flashing...");
    flashBlocks(image, progress);
    verify(image);

    logInfo("Done, disabling boot mode...");
    logInfo("Disabling boot mode...");
    logInfo(textWithFlag("Disable boot mode: ", setBootMode(false)));
}

}  // namespace ht32
