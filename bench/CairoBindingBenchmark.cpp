// 10,000 filled rectangles, each a colour, a rectangle and a fill: drawn from
// Java through the cairo binding's natives (a JNI call per operation), sent
// to the Cairo executor as one render-command stream, and made directly on
// cairo from C++ (the reference), all in the same run.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "RatioReporter.h"
#include "graphics/RenderCommandWriter.h"
#include "jvm/EmbeddedJvm.h"
#include "windowing-system/graphics/cairo/CairoNativeRenderCommandExecutor.h"

namespace {

using harlix::testing::RenderCommandWriter;

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr int RECTANGLES = 10000;
// What one rectangle is made of: x, y, width, height, red, green, blue, alpha.
constexpr int64_t BYTES_PER_RECTANGLE = 8 * sizeof(double);

constexpr int32_t IMAGE = 1;
constexpr int32_t OUTPUT = 2;

struct Rectangle {
    double x;
    double y;
    double width;
    double height;
    uint32_t argb;
};

// 6 x 6 squares on an 8-pixel grid, 125 to a row, each its own opaque colour.
std::vector<Rectangle> rectangles() {
    std::vector<Rectangle> all;
    for (int i = 0; i < RECTANGLES; ++i) {
        all.push_back({(i % 125) * 8.0, (i / 125) * 8.0, 6, 6,
                       0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8)});
    }
    return all;
}

double channel(uint32_t argb, int shift) {
    return ((argb >> shift) & 0xFF) / 255.0;
}

struct JavaSide {
    jclass throughput;
    jmethodID fill;
};

JavaSide javaSide;

void C(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(surface);
    const std::vector<Rectangle> all = rectangles();
    for (auto _ : state) {
        for (const Rectangle& r : all) {
            cairo_set_source_rgba(cr, channel(r.argb, 16), channel(r.argb, 8), channel(r.argb, 0),
                                  channel(r.argb, 24));
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            cairo_fill(cr);
        }
        cairo_surface_flush(surface);
    }
    state.SetBytesProcessed(state.iterations() * RECTANGLES * BYTES_PER_RECTANGLE);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void Java(benchmark::State& state) {
    JNIEnv* env = harlix::testing::jniEnv();
    harlix::testing::LocalFrame frame(env);
    std::vector<double> values;
    for (const Rectangle& r : rectangles()) {
        values.insert(values.end(), {r.x, r.y, r.width, r.height, channel(r.argb, 16), channel(r.argb, 8),
                                     channel(r.argb, 0), channel(r.argb, 24)});
    }
    jdoubleArray array = env->NewDoubleArray(static_cast<jsize>(values.size()));
    env->SetDoubleArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(surface);
    const auto address = static_cast<jlong>(reinterpret_cast<intptr_t>(cr));
    for (auto _ : state) {
        env->CallStaticVoidMethod(javaSide.throughput, javaSide.fill, address, array);
        cairo_surface_flush(surface);
    }
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        state.SkipWithError("Java threw");
    }
    state.SetBytesProcessed(state.iterations() * RECTANGLES * BYTES_PER_RECTANGLE);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void Executor(benchmark::State& state) {
    harlix::graphics::CairoNativeRenderCommandExecutor executor;
    executor.registerResource(
            IMAGE, executor.createOffScreenImage(WIDTH, HEIGHT, harlix::graphics::BITMAP_FORMAT_ARGB32));
    RenderCommandWriter setup;
    setup.createGraphicsOutput(IMAGE, OUTPUT).setGraphicsOutput(OUTPUT);
    executor.executeCommands(nullptr, setup.data().data(), setup.data().size(), setup.commandCount());
    RenderCommandWriter stream;
    for (const Rectangle& r : rectangles()) {
        stream.setExactColor(r.argb).rectangle(r.x, r.y, r.width, r.height).fill();
    }
    for (auto _ : state) {
        executor.executeCommands(nullptr, stream.data().data(), stream.data().size(), stream.commandCount());
    }
    state.SetBytesProcessed(state.iterations() * RECTANGLES * BYTES_PER_RECTANGLE);
}

void bindJava() {
    JNIEnv* env = harlix::testing::jniEnv();
    jclass throughput = env->FindClass("com/harlix/graphics/cairo/CairoRectanglesThroughput");
    if (throughput != nullptr) {
        jmethodID load = env->GetStaticMethodID(throughput, "load", "(Ljava/lang/String;)V");
        env->CallStaticVoidMethod(throughput, load, env->NewStringUTF(GRAPHICS_LIBRARY));
        jclass output = env->FindClass("com/harlix/graphics/cairo/CairoGraphicsOutput");
        env->CallStaticVoidMethod(output, env->GetStaticMethodID(output, "init", "()V"));
    }
    if (env->ExceptionCheck() || throughput == nullptr) {
        env->ExceptionDescribe();
        throw std::runtime_error("cannot load the Java side of the benchmark");
    }
    javaSide = {static_cast<jclass>(env->NewGlobalRef(throughput)),
                env->GetStaticMethodID(throughput, "fill", "(J[D)V")};
}

}  // namespace

int main(int argc, char** argv) {
    harlix::testing::createJavaVm(BENCH_CLASS_PATH, {});
    bindJava();
    benchmark::RegisterBenchmark("C", C)->Arg(RECTANGLES)->MinWarmUpTime(0.5)->MinTime(1.0);
    benchmark::RegisterBenchmark("Java", Java)->Arg(RECTANGLES)->MinWarmUpTime(0.5)->MinTime(1.0);
    benchmark::RegisterBenchmark("Executor", Executor)->Arg(RECTANGLES)->MinWarmUpTime(0.5)->MinTime(1.0);
    return runBenchmarksWithRatios(argc, argv, "C");
}
