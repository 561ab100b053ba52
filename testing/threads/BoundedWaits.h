#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <utility>

// Every wait of a test runs under a bound. A wait that has not
// ended when its bound runs out fails the running test, naming it and the
// wait, and ends the process there: the threads it waited for are stuck, so
// nothing after it (not even the test's clean-up) could finish either.
namespace harlix::testing {

constexpr std::chrono::seconds WAIT_BOUND{20};

// Arms the bound for the wait named `what` while it lives. A test of the
// watchdog itself gives a shorter one, to see an overrun in seconds.
class BoundedWait {
public:
    explicit BoundedWait(std::string what, std::chrono::milliseconds bound = WAIT_BOUND);
    ~BoundedWait();
    BoundedWait(const BoundedWait&) = delete;
    BoundedWait& operator=(const BoundedWait&) = delete;

private:
    unsigned mId;
};

// Runs the wait under the bound and gives back what it returns.
template <class Wait>
decltype(auto) withinBound(std::string what, Wait&& wait) {
    const BoundedWait bound(std::move(what));
    return std::forward<Wait>(wait)();
}

// Waits under the bound until the condition holds.
template <class Condition>
void awaitCondition(std::string what, Condition&& condition) {
    withinBound(std::move(what), [&] {
        while (!condition()) {
            std::this_thread::yield();
        }
    });
}

}  // namespace harlix::testing
