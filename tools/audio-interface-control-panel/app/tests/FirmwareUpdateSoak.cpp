// Many firmware updates in a row against the simulated audio interface, each
// with faults drawn at random from the device's switches: an update never
// reports success while the device's memory differs from the image, never
// ends with anything but the updater's own errors, and never waits longer
// than the protocol's timeouts allow. The updates run on the CoreMIDI
// stand-in's stopped clock, so that their timeouts take no real time.
//
//   firmware-update-soak [--updates N] [--seed S]
//
// The seed is printed, so that a failing run can be repeated exactly.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "SimulatedAudioInterface.h"
#include "tools/audio-interface-control-panel/app/Ht32Flash.h"
#include "tools/audio-interface-control-panel/app/MakerSettings.h"
#include "tools/audio-interface-control-panel/app/tests/StandInWaitClock.h"

namespace midi = standin::midi;
using namespace harlix::testing;

namespace {

constexpr uint64_t DEFAULT_SEED = 20261217;
constexpr unsigned DEFAULT_UPDATES = 300;
// Requests besides the blocks: version, boot mode on, checksum, boot mode off.
constexpr unsigned OTHER_REQUESTS = 4;
constexpr unsigned ATTEMPTS_PER_BLOCK = 10;

// Draws from a generator whose output the standard fixes, so that a seed
// gives the same updates everywhere.
class Draw {
public:
    explicit Draw(uint64_t seed) : mGenerator(seed) {}

    // From 0 to n - 1.
    uint64_t below(uint64_t n) { return mGenerator() % n; }
    bool percent(unsigned chance) { return below(100) < chance; }

private:
    std::mt19937_64 mGenerator;
};

// What was drawn for one update, told when it fails.
struct Plan {
    Bytes image;
    std::vector<std::string> faults;
};

DeviceCommand anyCommand(Draw& draw) {
    constexpr DeviceCommand COMMANDS[] = {DeviceCommand::getFirmwareVersion, DeviceCommand::setBootMode,
                                          DeviceCommand::flashBlock, DeviceCommand::getChecksum};
    return COMMANDS[draw.below(4)];
}

ReplyMatch anyMatch(Draw& draw, unsigned blocks, std::string& text) {
    ReplyMatch match;
    if (draw.percent(80)) {
        match.command = anyCommand(draw);
        text += " command " + std::to_string(static_cast<int>(*match.command));
        if (*match.command == DeviceCommand::flashBlock && draw.percent(70)) {
            match.block = static_cast<unsigned>(draw.below(blocks + 1));
            text += " block " + std::to_string(*match.block);
        }
        if (*match.command == DeviceCommand::setBootMode && draw.percent(50)) {
            match.bootModePayload = static_cast<uint8_t>(draw.below(2));
            text += " boot mode " + std::to_string(*match.bootModePayload);
        }
    }
    match.times = draw.percent(70) ? static_cast<int>(draw.below(3) + 1) : ReplyMatch::EVERY;
    text += " times " + std::to_string(match.times);
    return match;
}

ReplyFault anyReplyFault(Draw& draw, std::string& text) {
    switch (draw.below(9)) {
        case 0:
            text += ": drop";
            return fault::Drop{};
        case 1: {
            const auto by = std::chrono::milliseconds(draw.below(2500));
            text += ": delay " + std::to_string(by.count()) + " ms";
            return fault::Delay{by};
        }
        case 2: {
            const fault::Split split{draw.below(20) + 1, draw.percent(50)};
            text += ": split " + std::to_string(split.packetSize) + (split.listPerPacket ? " in lists" : "");
            return split;
        }
        case 3: {
            const DeviceCommand of = anyCommand(draw);
            text += ": stale reply to " + std::to_string(static_cast<int>(of)) + " first";
            return fault::StaleFirst{of};
        }
        case 4: {
            Bytes message{0xF0};
            for (uint64_t i = draw.below(12); i > 0; --i) {
                message.push_back(static_cast<uint8_t>(draw.below(128)));
            }
            message.push_back(0xF7);
            text += ": unsolicited message of " + std::to_string(message.size()) + " bytes first";
            return fault::UnsolicitedFirst{message};
        }
        case 5:
            text += ": corrupt checksum";
            return fault::CorruptChecksum{};
        case 6:
            text += ": extra byte";
            return fault::ExtraByte{};
        case 7: {
            const auto command = static_cast<uint8_t>(draw.below(128));
            text += ": wrong command " + std::to_string(command);
            return fault::WrongCommand{command};
        }
        default: {
            const auto value = static_cast<uint8_t>(draw.below(3));
            text += ": status " + std::to_string(value);
            return fault::Status{value};
        }
    }
}

// Switches the device's faults on as drawn. A device that stops taking
// requests (Vanishing::stallSends) is left out: each send to it waits for
// the transmitter's send timeout in real time.
void arrangeFaults(Draw& draw, SimulatedAudioInterface& device, unsigned blocks, Plan& plan) {
    for (uint64_t i = draw.below(4); i > 0; --i) {
        std::string text;
        switch (draw.below(4)) {
            case 0:
            case 1: {
                text = "reply fault:";
                const ReplyMatch match = anyMatch(draw, blocks, text);
                device.addFault(match, anyReplyFault(draw, text));
                break;
            }
            case 2: {
                const auto block = static_cast<unsigned>(draw.below(blocks + 1));
                const auto times = static_cast<int>(draw.below(ATTEMPTS_PER_BLOCK + 2) + 1);
                text = "block " + std::to_string(block) + " refused " + std::to_string(times) + " times";
                device.refuseBlock(block, times);
                break;
            }
            default:
                if (draw.percent(50)) {
                    const int delta = static_cast<int>(draw.below(65535) + 1);
                    text = "checksum off by " + std::to_string(delta);
                    device.reportChecksumOffBy(delta);
                } else {
                    const auto block = static_cast<unsigned>(draw.below(blocks + 1));
                    const bool unplugged = draw.percent(50);
                    text = std::string(unplugged ? "unplugged" : "silent") + " after block " +
                           std::to_string(block);
                    device.vanishAfterBlock(block,
                                            unplugged ? Vanishing::removeEndpoints : Vanishing::silence);
                }
                break;
        }
        plan.faults.push_back(text);
    }
}

Bytes anyImage(Draw& draw) {
    // Mostly a few blocks, now and then many.
    const uint64_t size = draw.percent(90) ? draw.below(8 * 32 + 1) : draw.below(256 * 32 + 1);
    Bytes image(size);
    for (uint8_t& byte : image) {
        byte = static_cast<uint8_t>(draw.below(256));
    }
    return image;
}

[[noreturn]] void fail(uint64_t seed, unsigned update, const Plan& plan, const std::string& what) {
    std::printf("FAILED: update %u of seed %llu: %s\n  image of %zu bytes\n", update,
                static_cast<unsigned long long>(seed), what.c_str(), plan.image.size());
    for (const std::string& fault : plan.faults) {
        std::printf("  %s\n", fault.c_str());
    }
    std::exit(1);
}

enum class Outcome { success, ioError, verificationError, deviceNotFound };

}  // namespace

int main(int argc, char** argv) {
    uint64_t seed = DEFAULT_SEED;
    unsigned updates = DEFAULT_UPDATES;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seed") {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (option == "--updates") {
            updates = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        } else {
            std::fprintf(stderr, "usage: %s [--updates N] [--seed S]\n", argv[0]);
            return 2;
        }
    }
    // The updater logs every block through std::cout; the soak reports what
    // it finds itself, through stdio.
    std::cout.rdbuf(nullptr);
    std::printf("Firmware-update soak: %u updates, seed %llu\n", updates,
                static_cast<unsigned long long>(seed));

    Draw draw(seed);
    unsigned outcomes[4] = {};
    for (unsigned update = 0; update < updates; ++update) {
        midi::reset();
        std::optional<StandInWaitClock> clock(std::in_place);
        ht32::Timing timing;
        timing.clock = &*clock;

        Plan plan{anyImage(draw), {}};
        const auto blocks = static_cast<unsigned>((plan.image.size() + 31) / 32);
        Outcome outcome = Outcome::success;
        {
            SimulatedAudioInterface device(
                    {.manufacturerId = ht32::MANUFACTURER_ID, .manufacturerName = MIDI_COMPANY_NAME});
            arrangeFaults(draw, device, blocks, plan);

            const auto start = midi::now();
            try {
                ht32::flash(plan.image, {}, timing);
            } catch (const ht32::DeviceNotFoundError&) {
                outcome = Outcome::deviceNotFound;
            } catch (const ht32::IoError&) {
                outcome = Outcome::ioError;
            } catch (const ht32::VerificationError&) {
                outcome = Outcome::verificationError;
            } catch (const std::exception& error) {
                fail(seed, update, plan, std::string("ended with an unexpected error: ") + error.what());
            }
            const auto waited = midi::now() - start;
            const auto allowed = timing.replyTimeout * (OTHER_REQUESTS + ATTEMPTS_PER_BLOCK * (blocks + 1)) +
                                 timing.bootLoaderStartTime;
            if (waited > allowed) {
                fail(seed, update, plan,
                     "waited " +
                             std::to_string(
                                     std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()) +
                             " ms, more than the protocol's timeouts allow");
            }
            const Bytes memory = device.flash();
            if (outcome == Outcome::success &&
                !std::equal(plan.image.begin(), plan.image.end(), memory.begin())) {
                fail(seed, update, plan, "reported success, but the device's memory differs from the image");
            }
        }
        ++outcomes[static_cast<int>(outcome)];
        clock.reset();
    }
    midi::reset();
    std::printf("Held: %u succeeded, %u ended in an I/O error, %u failed verification, %u found no device\n",
                outcomes[0], outcomes[1], outcomes[2], outcomes[3]);
    return 0;
}
