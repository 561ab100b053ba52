#include "ReplyFaults.h"

#include <utility>

namespace harlix::testing::device {

namespace {

constexpr std::size_t COMMAND_AT = 5;
// Of the one-byte-payload replies: boot mode and block.
constexpr std::size_t STATUS_REPLY_SIZE = 10;
constexpr std::size_t STATUS_AT = 7;

bool matches(const ReplyMatch& match, const Request& request) {
    if (match.command && *match.command != request.command) {
        return false;
    }
    if (match.block && (request.command != DeviceCommand::flashBlock || *match.block != request.block)) {
        return false;
    }
    return !match.bootModePayload || (request.command == DeviceCommand::setBootMode &&
                                      *match.bootModePayload == request.bootModePayload);
}

std::size_t checksumAt(const Bytes& reply) {
    return reply.size() - 2;
}

// Applies one fault to the dispatch of one reply.
struct FaultApplier {
    Dispatch& dispatch;
    Bytes& reply;
    bool& dropped;
    const std::map<DeviceCommand, Bytes>& lastReplies;

    void operator()(const fault::Drop&) { dropped = true; }
    void operator()(const fault::Delay& delay) { dispatch.options.delay += delay.by; }
    void operator()(const fault::Split& split) {
        dispatch.packetSize = split.packetSize;
        dispatch.options.listPerPacket = split.listPerPacket;
    }
    void operator()(const fault::StaleFirst& stale) {
        auto last = lastReplies.find(stale.of);
        if (last != lastReplies.end()) {
            dispatch.firstMessages.push_back(last->second);
        }
    }
    void operator()(const fault::UnsolicitedFirst& unsolicited) {
        dispatch.firstMessages.push_back(unsolicited.message);
    }
    void operator()(const fault::CorruptChecksum&) {
        reply[checksumAt(reply)] = static_cast<std::uint8_t>((reply[checksumAt(reply)] + 1) & 0x7F);
    }
    void operator()(const fault::ExtraByte&) {
        reply.insert(reply.begin() + static_cast<std::ptrdiff_t>(checksumAt(reply)), 0x00);
        resealChecksum(reply);
    }
    void operator()(const fault::WrongCommand& wrong) {
        reply[COMMAND_AT] = wrong.command;
        resealChecksum(reply);
    }
    void operator()(const fault::Status& status) {
        if (reply.size() == STATUS_REPLY_SIZE) {
            reply[STATUS_AT] = status.value;
            resealChecksum(reply);
        }
    }
};

}  // namespace

void ReplyFaults::add(const ReplyMatch& match, const ReplyFault& fault) {
    mEntries.push_back(Entry{match, fault, match.times});
}

Dispatch ReplyFaults::apply(const Request& request, Bytes reply,
                            const std::map<DeviceCommand, Bytes>& lastReplies) {
    Dispatch dispatch;
    bool dropped = false;
    for (Entry& entry : mEntries) {
        if (entry.repliesLeft == 0 || !matches(entry.match, request)) {
            continue;
        }
        if (entry.repliesLeft > 0) {
            --entry.repliesLeft;
        }
        std::visit(FaultApplier{dispatch, reply, dropped, lastReplies}, entry.fault);
    }
    if (!dropped) {
        dispatch.reply = std::move(reply);
    }
    return dispatch;
}

}  // namespace harlix::testing::device
