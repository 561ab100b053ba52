#pragma once

#include <atomic>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/core/Debug.h"

namespace harlix::testing {

struct RecordedAssertion {
    std::string condition;
    std::string message;
    bool operator==(const RecordedAssertion&) const = default;
    friend void PrintTo(const RecordedAssertion& assertion, std::ostream* out) {
        *out << "{\"" << assertion.condition << "\", \"" << assertion.message << "\"}";
    }
};

// While it exists, the calling thread's failed assertions are recorded here
// instead of ending the process: it is the thread's innermost handler, and it
// lets every failing site go on.
class RecordingAssertionHandler {
public:
    RecordingAssertionHandler() : mOuter(std::exchange(sCurrent, this)) {
        base::core::pushAssertionFailedHandlerForCurrentThread(&record);
    }
    ~RecordingAssertionHandler() {
        base::core::popAssertionFailedHandlerForCurrentThread();
        sCurrent = mOuter;
    }
    RecordingAssertionHandler(const RecordingAssertionHandler&) = delete;
    RecordingAssertionHandler& operator=(const RecordingAssertionHandler&) = delete;

    const std::vector<RecordedAssertion>& assertions() const { return mAssertions; }
    void clear() { mAssertions.clear(); }

private:
    static bool record(const base::core::String& condition, const base::core::String& message, const char*,
                       const char*, int, std::atomic<bool>*) {
        sCurrent->mAssertions.push_back({condition.getStdString(), message.getStdString()});
        return false;
    }

    static inline thread_local RecordingAssertionHandler* sCurrent = nullptr;
    RecordingAssertionHandler* mOuter;
    std::vector<RecordedAssertion> mAssertions;
};

}  // namespace harlix::testing
