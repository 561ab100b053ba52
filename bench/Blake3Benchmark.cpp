// Throughput of hashing through the Java binding (Java calling engineUpdate)
// against the BLAKE3 library called directly, on the same inputs.

#include <benchmark/benchmark.h>
#include <blake3.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "RatioReporter.h"
#include "jvm/EmbeddedJvm.h"

namespace {

// Each timed step hashes about 256 KiB, so that the cost of entering Java from
// the benchmark loop does not weigh on the small arrays.
constexpr int64_t STEP_BYTES = 256 * 1024;

int timesPerStep(int64_t size) {
    return static_cast<int>(std::max<int64_t>(1, STEP_BYTES / size));
}

std::vector<uint8_t> input(int64_t size) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i % 251);
    }
    return bytes;
}

struct JavaSide {
    jclass throughput;
    jmethodID open;
    jmethodID close;
    jmethodID update;
};

JavaSide javaSide;

void C(benchmark::State& state) {
    const int64_t size = state.range(0);
    const int times = timesPerStep(size);
    std::vector<uint8_t> data = input(size);
    blake3_hasher hasher;
    blake3_hasher_init(&hasher);
    for (auto _ : state) {
        for (int i = 0; i < times; ++i) {
            blake3_hasher_update(&hasher, data.data(), data.size());
        }
        benchmark::ClobberMemory();
    }
    uint8_t out[BLAKE3_OUT_LEN];
    blake3_hasher_finalize(&hasher, out, BLAKE3_OUT_LEN);
    benchmark::DoNotOptimize(out);
    state.SetBytesProcessed(state.iterations() * times * size);
}

void Java(benchmark::State& state) {
    const int64_t size = state.range(0);
    const int times = timesPerStep(size);
    JNIEnv* env = harlix::testing::jniEnv();
    harlix::testing::LocalFrame frame(env);
    std::vector<uint8_t> data = input(size);
    jbyteArray array = env->NewByteArray(static_cast<jsize>(size));
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(size), reinterpret_cast<const jbyte*>(data.data()));
    jlong context = env->CallStaticLongMethod(javaSide.throughput, javaSide.open);
    for (auto _ : state) {
        env->CallStaticVoidMethod(javaSide.throughput, javaSide.update, context, array, times);
    }
    env->CallStaticVoidMethod(javaSide.throughput, javaSide.close, context);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        state.SkipWithError("Java threw");
    }
    state.SetBytesProcessed(state.iterations() * times * size);
}

// 16 MiB is hashed by the binding a mebibyte per critical region.
constexpr int64_t SIZES[] = {64, 4 * 1024, 1024 * 1024, 16 * 1024 * 1024};

void bindJava() {
    JNIEnv* env = harlix::testing::jniEnv();
    jclass throughput = env->FindClass("com/harlix/base/blake3/Blake3Throughput");
    if (throughput != nullptr) {
        jmethodID load = env->GetStaticMethodID(throughput, "load", "(Ljava/lang/String;)V");
        env->CallStaticVoidMethod(throughput, load, env->NewStringUTF(BLAKE3_JNI_LIBRARY));
    }
    if (env->ExceptionCheck() || throughput == nullptr) {
        env->ExceptionDescribe();
        throw std::runtime_error("cannot load the Java side of the benchmark");
    }
    javaSide = {static_cast<jclass>(env->NewGlobalRef(throughput)),
                env->GetStaticMethodID(throughput, "open", "()J"),
                env->GetStaticMethodID(throughput, "close", "(J)V"),
                env->GetStaticMethodID(throughput, "update", "(J[BI)V")};
}

}  // namespace

int main(int argc, char** argv) {
    harlix::testing::createJavaVm(BENCH_CLASS_PATH, {});
    bindJava();
    for (int64_t size : SIZES) {
        benchmark::RegisterBenchmark("C", C)->Arg(size)->MinWarmUpTime(0.5)->MinTime(1.0);
        benchmark::RegisterBenchmark("Java", Java)->Arg(size)->MinWarmUpTime(0.5)->MinTime(1.0);
    }
    return runBenchmarksWithRatios(argc, argv, "C");
}
