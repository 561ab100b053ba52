// Display-link delivery: the delay from a refresh of the stand-in display to
// render in Java, over 600 refreshes at 120 Hz, against a bare thread waking
// for the same refreshes on the same clock (the reference). Each iteration is
// one refresh and takes the delay as its time; it counts one byte, so the
// ratio table's ratio is the reference's mean delay over the variant's. The
// counter jitter_us is the standard deviation of the delays.

#include <benchmark/benchmark.h>
#include <standin/CoreGraphicsControl.h>
#include <standin/FoundationClock.h>

#include <cmath>
#include <cstdint>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

#include "RatioReporter.h"
#include "com_harlix_mac_windowing_system_CoreVideoDisplayLink.h"
#include "jvm/EmbeddedJvm.h"
#include "windowing-system/graphics/core/JavaExceptions.h"

namespace {

constexpr int REFRESHES = 600;
// Five seconds of refreshes, with room for a loaded machine.
constexpr jlong RENDERS_TIMEOUT_MS = 60'000;
constexpr CGDirectDisplayID DISPLAY = 1;
constexpr double REFRESH_RATE = 120;
// The stand-in's refreshes lie at whole multiples of this many nanoseconds of
// the steady clock, which is also Java's System.nanoTime.
const std::int64_t REFRESH_PERIOD = std::llround(1e9 / REFRESH_RATE);

std::int64_t steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
}

// Delays in seconds of wake-up times in nanoseconds after the refresh before each.
std::vector<double> delaysOf(const std::vector<std::int64_t>& times) {
    std::vector<double> delays;
    for (std::int64_t time : times) {
        delays.push_back(static_cast<double>(time % REFRESH_PERIOD) / 1e9);
    }
    return delays;
}

void report(benchmark::State& state, const std::vector<double>& delays) {
    std::size_t next = 0;
    for (auto _ : state) {
        state.SetIterationTime(delays[next++ % delays.size()]);
    }
    const double mean = std::accumulate(delays.begin(), delays.end(), 0.0) / delays.size();
    double squares = 0;
    for (double delay : delays) {
        squares += (delay - mean) * (delay - mean);
    }
    state.counters["jitter_us"] = std::sqrt(squares / delays.size()) * 1e6;
    state.SetBytesProcessed(state.iterations());
}

// A thread that waits for each refresh as the stand-in's link thread does,
// and notes when it woke.
void Thread(benchmark::State& state) {
    std::vector<std::int64_t> wakes;
    std::thread waker([&] {
        standin::foundation::ClockWaiter waiter;
        std::unique_lock<std::mutex> lock(waiter.mutex());
        std::int64_t tick = steadyNanoseconds() / REFRESH_PERIOD + 1;
        for (int i = 0; i < REFRESHES; ++i, ++tick) {
            waiter.waitUntil(lock, static_cast<double>(tick * REFRESH_PERIOD) / 1e9, [] { return false; });
            wakes.push_back(steadyNanoseconds());
        }
    });
    waker.join();
    report(state, delaysOf(wakes));
}

// A CoreVideo display link of the windowing system calling render on a Java
// CoreVideoDisplayLink, which notes System.nanoTime.
void DisplayLink(benchmark::State& state) {
    JNIEnv* env = harlix::testing::jniEnv();
    harlix::testing::LocalFrame frame(env);
    jclass linkClass = env->FindClass("com/harlix/mac_windowing_system/CoreVideoDisplayLink");
    jobject javaLink = env->NewObject(linkClass, env->GetMethodID(linkClass, "<init>", "()V"));
    env->CallVoidMethod(javaLink, env->GetMethodID(linkClass, "recordRenderTimes", "(I)V"), REFRESHES);
    const jlong context =
            Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_createDisplayLinkContext(env,
                                                                                                 javaLink);
    const jlong link = Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_createDisplayLink(
            env, javaLink, context, static_cast<jint>(DISPLAY));
    Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_start(env, javaLink, link);
    const bool rendered =
            env->CallBooleanMethod(javaLink, env->GetMethodID(linkClass, "awaitRenders", "(IJ)Z"), REFRESHES,
                                   RENDERS_TIMEOUT_MS) == JNI_TRUE;
    // Cleared before the link goes: its natives call into Java.
    const bool threw = harlix::graphics::describePendingException(env);
    Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_destroyDisplayLink(env, javaLink, link);
    Java_com_harlix_mac_1windowing_1system_CoreVideoDisplayLink_destroyDisplayLinkContext(env, javaLink,
                                                                                          context);
    if (threw || !rendered) {
        state.SkipWithError(threw ? "Java threw" : "the renders did not come");
        return;
    }

    auto times = static_cast<jlongArray>(
            env->CallObjectMethod(javaLink, env->GetMethodID(linkClass, "renderTimes", "()[J")));
    if (harlix::graphics::describePendingException(env) || times == nullptr) {
        state.SkipWithError("Java threw");
        return;
    }
    std::vector<std::int64_t> renders(REFRESHES);
    env->GetLongArrayRegion(times, 0, REFRESHES, reinterpret_cast<jlong*>(renders.data()));
    report(state, delaysOf(renders));
}

}  // namespace

int main(int argc, char** argv) {
    harlix::testing::createJavaVm(BENCH_CLASS_PATH, {});
    standin::coregraphics::addScreen({.displayId = DISPLAY, .refreshRate = REFRESH_RATE});
    benchmark::RegisterBenchmark("Thread", Thread)->Arg(REFRESHES)->Iterations(REFRESHES)->UseManualTime();
    benchmark::RegisterBenchmark("DisplayLink", DisplayLink)
            ->Arg(REFRESHES)
            ->Iterations(REFRESHES)
            ->UseManualTime();
    return runBenchmarksWithRatios(argc, argv, "Thread");
}
