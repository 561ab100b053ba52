#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "UsbPresence.h"
#include "standin/CoreMIDIControl.h"

// A simulated audio interface for tests and for the stand-in platform: the
// device side of the firmware-update protocol over System Exclusive, behind a
// source and a destination of the CoreMIDI stand-in. It runs its application
// or its boot loader, keeps a flash memory, answers every request, logs what
// it was sent, and can be told to misbehave in every way the updater must
// survive. It is also present in the I/O Registry and as a CoreAudio device
// (UsbPresence), so that the driver finds it and sets its sample rate.

namespace harlix::testing {

using standin::midi::Bytes;
using standin::midi::Clock;

// The values of the device's own settings, which the updater must be
// configured to match.
struct AudioInterfaceConfig {
    std::array<std::uint8_t, 3> manufacturerId{0x00, 0x21, 0x5C};
    // The manufacturer property of both endpoints.
    std::string manufacturerName = "Harlix";
    // The name of both endpoints.
    std::string portName = "DAW";
    // Both bytes below 0x80, as they travel unpacked.
    std::uint16_t firmwareVersion = 0x0203;
    // What the flash memory holds before anything is written; the rest of it is erased (0xFF).
    Bytes initialFlash{};
    UsbPresenceConfig usb{};
};

enum class DeviceMode { application, bootLoader };

// The device's command identifiers, as they appear after the header.
enum class DeviceCommand : std::uint8_t {
    getFirmwareVersion = 0x01,
    flashBlock = 0x04,
    getChecksum = 0x05,
    setBootMode = 0x3F,
};

struct LoggedRequest {
    Clock::time_point time;
    Bytes bytes;
};

// Which replies a fault applies to: all that pass every test given.
struct ReplyMatch {
    static constexpr int EVERY = -1;

    std::optional<DeviceCommand> command{};
    // Only the reply to this block (flash blocks only).
    std::optional<unsigned> block{};
    // Only the reply to this boot-mode payload: 1 enable, 0 disable.
    std::optional<std::uint8_t> bootModePayload{};
    // The first `times` replies that match; EVERY for all of them.
    int times = EVERY;
};

namespace fault {

// The reply is not sent.
struct Drop {};
// The reply arrives this much later (on the CoreMIDI stand-in's clock).
struct Delay {
    Clock::duration by{};
};
// The reply arrives in packets of at most packetSize bytes.
struct Split {
    std::size_t packetSize = 0;
    bool listPerPacket = false;
};
// The last reply given to another command arrives again, just before this one.
struct StaleFirst {
    DeviceCommand of = DeviceCommand::getFirmwareVersion;
};
// A message nobody asked for arrives just before the reply.
struct UnsolicitedFirst {
    Bytes message{};
};
// The reply's checksum is off by one.
struct CorruptChecksum {};
// One more data byte than its count says, with a checksum that covers it.
struct ExtraByte {};
// Another command identifier, with a checksum that covers it.
struct WrongCommand {
    std::uint8_t command = 0;
};
// The status byte of a boot-mode or block reply says this instead; the device
// acts as it would have all the same.
struct Status {
    std::uint8_t value = 0;
};

}  // namespace fault

using ReplyFault =
        std::variant<fault::Drop, fault::Delay, fault::Split, fault::StaleFirst, fault::UnsolicitedFirst,
                     fault::CorruptChecksum, fault::ExtraByte, fault::WrongCommand, fault::Status>;

// How the device disappears once it has answered a given block.
enum class Vanishing {
    // Its endpoints are unplugged when the next request comes (the request still arrives).
    removeEndpoints,
    // It keeps its endpoints and answers nothing.
    silence,
    // It stops taking requests: sends to it stay pending until its endpoints go.
    stallSends,
};

class SimulatedAudioInterface {
public:
    // Adds the device's source and destination to the CoreMIDI stand-in.
    explicit SimulatedAudioInterface(AudioInterfaceConfig config = {});
    // Removes its endpoints, unless it unplugged itself already.
    ~SimulatedAudioInterface();
    SimulatedAudioInterface(const SimulatedAudioInterface&) = delete;
    SimulatedAudioInterface& operator=(const SimulatedAudioInterface&) = delete;

    static constexpr std::size_t BLOCK_SIZE = 32;
    static constexpr std::size_t FLASH_SIZE = 16384 * BLOCK_SIZE;

    MIDIEndpointRef source() const;
    MIDIEndpointRef destination() const;
    const UsbPresence& usb() const { return *mUsb; }

    // Faults. Reply faults apply in the order they were added; several may
    // apply to one reply.
    void addFault(ReplyMatch match, ReplyFault fault);
    // The first `times` writes of the block are refused (status 1) and not stored.
    void refuseBlock(unsigned block, int times);
    // The checksum it reports differs from the true sum by delta (modulo 65536).
    void reportChecksumOffBy(int delta);
    void vanishAfterBlock(unsigned block, Vanishing how);
    // Sends a message from the device at once, unasked.
    void sendUnsolicited(Bytes message);

    // What it was sent, one entry per send (one System Exclusive request, as
    // it came), in order of arrival, with the stand-in clock's time.
    std::vector<LoggedRequest> requests() const;
    DeviceMode mode() const;
    // The whole flash memory, FLASH_SIZE bytes.
    Bytes flash() const;

private:
    class Device;
    std::unique_ptr<Device> mDevice;
    std::unique_ptr<UsbPresence> mUsb;
};

}  // namespace harlix::testing
