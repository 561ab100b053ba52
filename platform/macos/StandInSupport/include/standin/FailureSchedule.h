#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

// What every stand-in's control side offers to make calls fail: the next
// calls of a function, optionally only those about one thing (a property, for
// instance), fail with a status a test chose, and every call is counted.
// Functions are numbered by the stand-in's own enumeration.

namespace standin {

class FailureSchedule {
public:
    using Status = std::int32_t;

    // After `after` further matching calls that behave normally, the next
    // `times` ones fail with status. A failure injected for one subject is
    // handed out before one for any subject.
    void inject(int function, std::optional<std::uint32_t> subject, Status status, int times, int after);
    // Counts a call and hands out the status it is to fail with, if any.
    std::optional<Status> intercept(int function, std::optional<std::uint32_t> subject = std::nullopt);
    // Forgets every failure that has not happened yet; the counts stay.
    void clear();
    unsigned calls(int function);

private:
    struct Injection {
        int callsBeforeFailing = 0;
        int failuresLeft = 0;
        Status status = 0;
    };

    std::optional<Status> take(Injection& injection);

    std::mutex mLock;
    std::map<std::pair<int, std::optional<std::uint32_t>>, Injection> mInjections;
    std::map<int, unsigned> mCalls;
};

}  // namespace standin
