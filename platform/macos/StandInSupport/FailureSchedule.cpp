#include "standin/FailureSchedule.h"

namespace standin {

void FailureSchedule::inject(int function, std::optional<std::uint32_t> subject, Status status, int times,
                             int after) {
    std::lock_guard<std::mutex> hold(mLock);
    mInjections[{function, subject}] = Injection{after, times, status};
}

std::optional<FailureSchedule::Status> FailureSchedule::intercept(int function,
                                                                  std::optional<std::uint32_t> subject) {
    std::lock_guard<std::mutex> hold(mLock);
    ++mCalls[function];
    std::optional<Status> failure;
    if (subject) {
        auto forSubject = mInjections.find({function, subject});
        if (forSubject != mInjections.end()) {
            failure = take(forSubject->second);
        }
    }
    auto forAny = mInjections.find({function, std::nullopt});
    if (!failure && forAny != mInjections.end()) {
        failure = take(forAny->second);
    }
    return failure;
}

std::optional<FailureSchedule::Status> FailureSchedule::take(Injection& injection) {
    if (injection.failuresLeft == 0) {
        return std::nullopt;
    }
    if (injection.callsBeforeFailing > 0) {
        --injection.callsBeforeFailing;
        return std::nullopt;
    }
    --injection.failuresLeft;
    return injection.status;
}

void FailureSchedule::clear() {
    std::lock_guard<std::mutex> hold(mLock);
    mInjections.clear();
}

unsigned FailureSchedule::calls(int function) {
    std::lock_guard<std::mutex> hold(mLock);
    return mCalls[function];
}

}  // namespace standin
