#include "SimulatedAudioInterface.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "DeviceMessages.h"
#include "ReplyFaults.h"

namespace harlix::testing {

using device::Dispatch;
using device::Reading;
using device::Request;

namespace {

constexpr std::uint8_t STATUS_OK = 0;
constexpr std::uint8_t STATUS_REFUSED = 1;
constexpr std::uint8_t ERASED = 0xFF;
constexpr std::uint8_t START = 0xF0;
constexpr std::uint8_t END = 0xF7;

void checkConfig(const AudioInterfaceConfig& config) {
    for (std::uint8_t byte : config.manufacturerId) {
        if (byte >= 0x80) {
            throw std::invalid_argument("manufacturer ID bytes are 7-bit");
        }
    }
    if ((config.firmwareVersion & 0x8080) != 0) {
        throw std::invalid_argument("both bytes of the firmware version travel as 7-bit bytes");
    }
    if (config.initialFlash.size() > SimulatedAudioInterface::FLASH_SIZE) {
        throw std::invalid_argument("the initial flash contents are larger than the flash memory");
    }
}

// The whole System Exclusive messages (F0 to F7) among the bytes of one send.
std::vector<std::span<const std::uint8_t>> messagesIn(std::span<const std::uint8_t> bytes) {
    std::vector<std::span<const std::uint8_t>> messages;
    std::size_t start = bytes.size();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == START) {
            start = i;
        } else if (bytes[i] == END && start < i) {
            messages.push_back(bytes.subspan(start, i + 1 - start));
            start = bytes.size();
        }
    }
    return messages;
}

}  // namespace

// The device's state, shared by the test's thread and the MIDI thread that
// brings it requests.
class SimulatedAudioInterface::Device {
public:
    explicit Device(AudioInterfaceConfig config) : mConfig(std::move(config)), mFlash(FLASH_SIZE, ERASED) {
        std::copy(mConfig.initialFlash.begin(), mConfig.initialFlash.end(), mFlash.begin());
    }

    void plugIn() {
        source = standin::midi::addSource(mConfig.portName, mConfig.manufacturerName);
        destination =
                standin::midi::addDestination(mConfig.portName, mConfig.manufacturerName,
                                              [this](std::span<const std::uint8_t> bytes) { handle(bytes); });
    }

    void unplug() {
        standin::midi::removeEndpoint(destination);
        standin::midi::removeEndpoint(source);
    }

    void handle(std::span<const std::uint8_t> bytes);

    void addFault(ReplyMatch match, ReplyFault fault) {
        std::lock_guard<std::mutex> hold(mLock);
        mFaults.add(std::move(match), std::move(fault));
    }

    void refuseBlock(unsigned block, int times) {
        std::lock_guard<std::mutex> hold(mLock);
        mRefusalsLeft[block] = times;
    }

    void reportChecksumOffBy(int delta) {
        std::lock_guard<std::mutex> hold(mLock);
        mChecksumDelta = delta;
    }

    void vanishAfterBlock(unsigned block, Vanishing how) {
        std::lock_guard<std::mutex> hold(mLock);
        mVanishing = {block, how};
    }

    bool isGone() {
        std::lock_guard<std::mutex> hold(mLock);
        return mGone;
    }

    std::vector<LoggedRequest> requests() {
        std::lock_guard<std::mutex> hold(mLock);
        return mRequests;
    }

    DeviceMode mode() {
        std::lock_guard<std::mutex> hold(mLock);
        return mMode;
    }

    Bytes flash() {
        std::lock_guard<std::mutex> hold(mLock);
        return mFlash;
    }

    MIDIEndpointRef source = 0;
    MIDIEndpointRef destination = 0;

private:
    // What answering the requests of one send leaves to do once the lock is released.
    struct Outbox {
        std::vector<Dispatch> dispatches;
        bool stallSends = false;
        bool unplug = false;
    };

    void answer(std::span<const std::uint8_t> message, Outbox& outbox);
    Bytes replyTo(const Request& request);
    std::uint8_t writeBlock(const Request& request);
    std::uint16_t checksumOfFirst(std::uint32_t length) const;
    void send(const Outbox& outbox);

    std::mutex mLock;
    const AudioInterfaceConfig mConfig;
    Bytes mFlash;
    DeviceMode mMode = DeviceMode::application;
    std::vector<LoggedRequest> mRequests;
    device::ReplyFaults mFaults;
    std::map<DeviceCommand, Bytes> mLastReplies;
    std::map<unsigned, int> mRefusalsLeft;
    int mChecksumDelta = 0;
    std::optional<std::pair<unsigned, Vanishing>> mVanishing;
    // The block after which it vanishes has been written: the next request finds it gone.
    bool mVanishingDue = false;
    bool mGone = false;
};

void SimulatedAudioInterface::Device::handle(std::span<const std::uint8_t> bytes) {
    Outbox outbox;
    {
        std::lock_guard<std::mutex> hold(mLock);
        mRequests.push_back(LoggedRequest{standin::midi::now(), Bytes(bytes.begin(), bytes.end())});
        for (std::span<const std::uint8_t> message : messagesIn(bytes)) {
            answer(message, outbox);
        }
    }
    send(outbox);
}

void SimulatedAudioInterface::Device::answer(std::span<const std::uint8_t> message, Outbox& outbox) {
    if (mGone) {
        return;
    }
    if (mVanishingDue) {
        mGone = true;
        outbox.unplug = mVanishing->second == Vanishing::removeEndpoints;
        return;
    }
    Request request{};
    const Reading reading = device::readRequest(message, mConfig.manufacturerId, request);
    if (reading == Reading::ignored) {
        return;
    }
    std::uint8_t blockStatus = STATUS_REFUSED;
    Bytes reply;
    if (reading == Reading::damagedBlock) {
        reply = device::statusReply(mConfig.manufacturerId, DeviceCommand::flashBlock, STATUS_REFUSED);
    } else if (request.command == DeviceCommand::flashBlock) {
        blockStatus = writeBlock(request);
        reply = device::statusReply(mConfig.manufacturerId, DeviceCommand::flashBlock, blockStatus);
    } else {
        reply = replyTo(request);
    }
    outbox.dispatches.push_back(mFaults.apply(request, reply, mLastReplies));
    mLastReplies[request.command] = std::move(reply);

    if (blockStatus == STATUS_OK && mVanishing && mVanishing->first == request.block) {
        if (mVanishing->second == Vanishing::stallSends) {
            outbox.stallSends = true;
        } else {
            mVanishingDue = true;
        }
    }
}

Bytes SimulatedAudioInterface::Device::replyTo(const Request& request) {
    const device::ManufacturerId& id = mConfig.manufacturerId;
    switch (request.command) {
        case DeviceCommand::getFirmwareVersion:
            return device::versionReply(id, mConfig.firmwareVersion);
        case DeviceCommand::setBootMode:
            mMode = request.bootModePayload == 1 ? DeviceMode::bootLoader : DeviceMode::application;
            return device::statusReply(id, DeviceCommand::setBootMode, STATUS_OK);
        case DeviceCommand::getChecksum:
            return device::checksumReply(id, checksumOfFirst(request.length));
        case DeviceCommand::flashBlock:
            break;
    }
    throw std::logic_error("blocks are answered where they are written");
}

// Only the boot loader writes blocks.
std::uint8_t SimulatedAudioInterface::Device::writeBlock(const Request& request) {
    if (mMode != DeviceMode::bootLoader) {
        return STATUS_REFUSED;
    }
    auto refusals = mRefusalsLeft.find(request.block);
    if (refusals != mRefusalsLeft.end() && refusals->second > 0) {
        --refusals->second;
        return STATUS_REFUSED;
    }
    std::copy(request.data.begin(), request.data.end(), mFlash.begin() + request.block * BLOCK_SIZE);
    return STATUS_OK;
}

std::uint16_t SimulatedAudioInterface::Device::checksumOfFirst(std::uint32_t length) const {
    const std::size_t summed = std::min<std::size_t>(length, mFlash.size());
    unsigned sum = 0;
    for (std::size_t i = 0; i < summed; ++i) {
        sum += mFlash[i];
    }
    return static_cast<std::uint16_t>(sum + static_cast<unsigned>(mChecksumDelta));
}

void SimulatedAudioInterface::Device::send(const Outbox& outbox) {
    for (const Dispatch& dispatch : outbox.dispatches) {
        for (const Bytes& message : dispatch.firstMessages) {
            standin::midi::deliver(source, message);
        }
        if (!dispatch.reply) {
            continue;
        }
        std::vector<Bytes> packets = dispatch.packetSize == 0 ? std::vector<Bytes>{*dispatch.reply}
                                                              : standin::midi::splitIntoPackets(
                                                                        *dispatch.reply, dispatch.packetSize);
        standin::midi::deliverPackets(source, std::move(packets), dispatch.options);
    }
    if (outbox.stallSends) {
        standin::midi::holdSends(destination);
    }
    if (outbox.unplug) {
        unplug();
    }
}

SimulatedAudioInterface::SimulatedAudioInterface(AudioInterfaceConfig config) {
    checkConfig(config);
    mUsb = std::make_unique<UsbPresence>(config.usb);
    mDevice = std::make_unique<Device>(std::move(config));
    mDevice->plugIn();
}

SimulatedAudioInterface::~SimulatedAudioInterface() {
    mDevice->unplug();
}

MIDIEndpointRef SimulatedAudioInterface::source() const {
    return mDevice->source;
}

MIDIEndpointRef SimulatedAudioInterface::destination() const {
    return mDevice->destination;
}

void SimulatedAudioInterface::addFault(ReplyMatch match, ReplyFault fault) {
    mDevice->addFault(std::move(match), std::move(fault));
}

void SimulatedAudioInterface::refuseBlock(unsigned block, int times) {
    mDevice->refuseBlock(block, times);
}

void SimulatedAudioInterface::reportChecksumOffBy(int delta) {
    mDevice->reportChecksumOffBy(delta);
}

void SimulatedAudioInterface::vanishAfterBlock(unsigned block, Vanishing how) {
    mDevice->vanishAfterBlock(block, how);
}

void SimulatedAudioInterface::sendUnsolicited(Bytes message) {
    if (!mDevice->isGone()) {
        standin::midi::deliver(mDevice->source, std::move(message));
    }
}

std::vector<LoggedRequest> SimulatedAudioInterface::requests() const {
    return mDevice->requests();
}

DeviceMode SimulatedAudioInterface::mode() const {
    return mDevice->mode();
}

Bytes SimulatedAudioInterface::flash() const {
    return mDevice->flash();
}

}  // namespace harlix::testing
