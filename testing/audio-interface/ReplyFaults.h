#pragma once

#include <map>
#include <optional>
#include <vector>

#include "DeviceMessages.h"
#include "SimulatedAudioInterface.h"

namespace harlix::testing::device {

// What the device sends in answer to one request once the faults have had their way.
struct Dispatch {
    // Sent at once, in order, ahead of the reply.
    std::vector<Bytes> firstMessages;
    // None when the reply is dropped.
    std::optional<Bytes> reply;
    // 0: the reply travels as one packet.
    std::size_t packetSize = 0;
    standin::midi::DeliveryOptions options;
};

// The reply faults a test asked for, each with the number of replies it still applies to.
class ReplyFaults {
public:
    void add(const ReplyMatch& match, const ReplyFault& fault);
    // lastReplies: the latest reply given to each command, before this one.
    Dispatch apply(const Request& request, Bytes reply, const std::map<DeviceCommand, Bytes>& lastReplies);

private:
    struct Entry {
        ReplyMatch match;
        ReplyFault fault;
        int repliesLeft;
    };

    std::vector<Entry> mEntries;
};

}  // namespace harlix::testing::device
