#include <CoreVideo/CVDisplayLink.h>
#include <pthread.h>
#include <standin/CoreGraphicsControl.h>
#include <standin/CoreVideoControl.h>
#include <standin/FoundationClock.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>
#include <thread>

using standin::foundation::clockNow;
using standin::foundation::ClockWaiter;

namespace {

std::atomic<std::size_t> liveLinks{0};
std::atomic<bool> failSetOutputHandler{false};
std::atomic<std::size_t> runningReleases{0};

// A display that reports no rate is taken to refresh at this one.
constexpr double FALLBACK_REFRESH_RATE = 60;
constexpr std::int64_t NANOSECONDS_PER_SECOND = 1'000'000'000;

// What the thread of one start reads; a later start makes a new one, so that
// a thread still ending never sees the next run's state.
struct Run {
    // The first refresh after the start, on the clock of the start.
    std::int64_t firstTick = 0;
    bool stopRequested = false;
    // The last release came from the handler: the thread frees the link.
    bool freeLinkAtEnd = false;
};

std::optional<double> refreshRateOf(std::optional<CGDirectDisplayID> displayId) {
    const std::vector<standin::coregraphics::Screen> screens = standin::coregraphics::screens();
    const auto screen = std::find_if(screens.begin(), screens.end(), [&](const auto& candidate) {
        return !displayId || candidate.displayId == *displayId;
    });
    if (screen == screens.end()) {
        return std::nullopt;
    }
    return screen->refreshRate > 0 ? screen->refreshRate : FALLBACK_REFRESH_RATE;
}

}  // namespace

struct CVDisplayLink {
    explicit CVDisplayLink(double refreshRate)
        : refreshPeriod(std::llround(NANOSECONDS_PER_SECOND / refreshRate)) {
        ++liveLinks;
    }
    ~CVDisplayLink() { --liveLinks; }

    // Nanoseconds.
    const std::int64_t refreshPeriod;
    std::atomic<int> retainCount{1};
    // Its mutex guards what follows.
    ClockWaiter waiter;
    // Shared with a thread calling it, so that the handler keeps its state
    // from one call to the next and may be replaced meanwhile.
    std::shared_ptr<CVDisplayLinkOutputHandler> handler;
    bool isRunning = false;
    std::shared_ptr<Run> run;
    // The thread of the last start, until joined.
    std::thread thread;

    // Ends the run; answers the thread to join, or none when the caller is
    // that thread (or there is none). With waiter's mutex held.
    std::thread endRun() {
        isRunning = false;
        if (run) {
            run->stopRequested = true;
            waiter.notify();
        }
        if (thread.get_id() == std::this_thread::get_id()) {
            return {};
        }
        return std::move(thread);
    }

    void tickUntilStopped(const std::shared_ptr<Run>& ownRun);
};

namespace {

// The tick index of a time on the clock, counted in whole refresh periods.
std::int64_t tickAfter(double seconds, std::int64_t refreshPeriod) {
    return static_cast<std::int64_t>(std::floor(seconds * NANOSECONDS_PER_SECOND / refreshPeriod)) + 1;
}

CVTimeStamp timeStampOf(std::int64_t tick, std::int64_t refreshPeriod) {
    CVTimeStamp stamp{};
    stamp.videoTimeScale = static_cast<std::int32_t>(NANOSECONDS_PER_SECOND);
    stamp.videoTime = tick * refreshPeriod;
    stamp.hostTime = static_cast<std::uint64_t>(tick * refreshPeriod);
    stamp.rateScalar = 1;
    stamp.videoRefreshPeriod = refreshPeriod;
    stamp.flags = kCVTimeStampVideoTimeValid | kCVTimeStampHostTimeValid;
    return stamp;
}

}  // namespace

void CVDisplayLink::tickUntilStopped(const std::shared_ptr<Run>& ownRun) {
    std::unique_lock<std::mutex> lock(waiter.mutex());
    std::int64_t tick = ownRun->firstTick;
    for (;;) {
        const double tickSeconds = static_cast<double>(tick * refreshPeriod) / NANOSECONDS_PER_SECOND;
        if (waiter.waitUntil(lock, tickSeconds, [&] { return ownRun->stopRequested; })) {
            break;
        }
        // A thread that woke late reports the latest refresh, as a display
        // skips the ones it missed.
        tick = std::max(tick, tickAfter(clockNow(), refreshPeriod) - 1);
        const std::shared_ptr<CVDisplayLinkOutputHandler> currentHandler = handler;
        lock.unlock();
        const CVTimeStamp now = timeStampOf(tick, refreshPeriod);
        const CVTimeStamp outputTime = timeStampOf(tick + 1, refreshPeriod);
        CVOptionFlags flagsOut = 0;
        (*currentHandler)(this, &now, &outputTime, 0, &flagsOut);
        lock.lock();
        ++tick;
    }
    const bool freeLink = ownRun->freeLinkAtEnd;
    lock.unlock();
    if (freeLink) {
        delete this;
    }
}

namespace {

CVReturn createLink(std::optional<CGDirectDisplayID> displayId, CVDisplayLinkRef* displayLinkOut) {
    if (displayLinkOut == nullptr) {
        return kCVReturnInvalidArgument;
    }
    const std::optional<double> refreshRate = refreshRateOf(displayId);
    if (!refreshRate) {
        *displayLinkOut = nullptr;
        return kCVReturnInvalidDisplay;
    }
    *displayLinkOut = new CVDisplayLink(*refreshRate);
    return kCVReturnSuccess;
}

}  // namespace

CVReturn CVDisplayLinkCreateWithActiveCGDisplays(CVDisplayLinkRef* displayLinkOut) {
    return createLink(std::nullopt, displayLinkOut);
}

CVReturn CVDisplayLinkCreateWithCGDisplay(CGDirectDisplayID displayId, CVDisplayLinkRef* displayLinkOut) {
    return createLink(displayId, displayLinkOut);
}

CVDisplayLinkRef CVDisplayLinkRetain(CVDisplayLinkRef displayLink) {
    if (displayLink != nullptr) {
        ++displayLink->retainCount;
    }
    return displayLink;
}

void CVDisplayLinkRelease(CVDisplayLinkRef displayLink) {
    if (displayLink == nullptr || --displayLink->retainCount > 0) {
        return;
    }
    std::thread ending;
    {
        std::lock_guard<std::mutex> hold(displayLink->waiter.mutex());
        if (displayLink->isRunning) {
            ++runningReleases;
        }
        ending = displayLink->endRun();
        if (displayLink->thread.joinable()) {
            // Released from its own handler: the thread frees the link once
            // the handler has returned.
            displayLink->run->freeLinkAtEnd = true;
            displayLink->thread.detach();
            return;
        }
    }
    if (ending.joinable()) {
        ending.join();
    }
    delete displayLink;
}

CVReturn CVDisplayLinkSetOutputHandler(CVDisplayLinkRef displayLink, CVDisplayLinkOutputHandler handler) {
    if (displayLink == nullptr || !handler) {
        return kCVReturnInvalidArgument;
    }
    if (failSetOutputHandler.exchange(false)) {
        return kCVReturnError;
    }
    std::lock_guard<std::mutex> hold(displayLink->waiter.mutex());
    displayLink->handler = std::make_shared<CVDisplayLinkOutputHandler>(std::move(handler));
    return kCVReturnSuccess;
}

CVReturn CVDisplayLinkStart(CVDisplayLinkRef displayLink) {
    if (displayLink == nullptr) {
        return kCVReturnInvalidArgument;
    }
    std::thread finished;
    {
        std::lock_guard<std::mutex> hold(displayLink->waiter.mutex());
        if (!displayLink->handler) {
            return kCVReturnDisplayLinkCallbacksNotSet;
        }
        if (displayLink->isRunning) {
            return kCVReturnSuccess;
        }
        // A thread stopped from its own handler may still be ending.
        finished = std::move(displayLink->thread);
        displayLink->isRunning = true;
        displayLink->run = std::make_shared<Run>();
        displayLink->run->firstTick = tickAfter(clockNow(), displayLink->refreshPeriod);
        displayLink->thread = std::thread(&CVDisplayLink::tickUntilStopped, displayLink, displayLink->run);
        // Named here, so that it carries its name from the moment start returns.
        pthread_setname_np(displayLink->thread.native_handle(), "CVDisplayLink");
    }
    if (finished.get_id() == std::this_thread::get_id()) {
        finished.detach();
    } else if (finished.joinable()) {
        finished.join();
    }
    return kCVReturnSuccess;
}

CVReturn CVDisplayLinkStop(CVDisplayLinkRef displayLink) {
    if (displayLink == nullptr) {
        return kCVReturnInvalidArgument;
    }
    std::thread ending;
    {
        std::lock_guard<std::mutex> hold(displayLink->waiter.mutex());
        if (!displayLink->isRunning) {
            return kCVReturnSuccess;
        }
        ending = displayLink->endRun();
    }
    if (ending.joinable()) {
        ending.join();
    }
    return kCVReturnSuccess;
}

boolean_t CVDisplayLinkIsRunning(CVDisplayLinkRef displayLink) {
    if (displayLink == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> hold(displayLink->waiter.mutex());
    return displayLink->isRunning;
}

namespace standin::corevideo {

std::size_t liveDisplayLinkCount() {
    return liveLinks.load();
}

std::size_t runningLinkReleaseCount() {
    return runningReleases.load();
}

void failNextSetOutputHandler() {
    failSetOutputHandler.store(true);
}

}  // namespace standin::corevideo
