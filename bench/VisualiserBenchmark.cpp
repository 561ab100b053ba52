// The visualisers through the Cairo executor against plain loops that write
// the same pixels straight into an image, measured in the same run: one
// oscilloscope frame (1,000 frames of 2 channels into a view 1,000 pixels
// wide) and one sonogram frame (a 1,024 x 512 image scrolled by one column,
// from a spectrum of 8,193 bins). Each reports its heap allocations per
// frame once the sizes are steady.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "HeapAllocationCounter.h"
#include "RatioReporter.h"
#include "audio-engine/EngineBlocks.h"
#include "graphics/RenderCommandWriter.h"
#include "graphics/VisualiserCommands.h"
#include "windowing-system/graphics/cairo/CairoNativeRenderCommandExecutor.h"

namespace {

using harlix::testing::RenderCommandWriter;
using harlix::testing::ScopeSample;

constexpr int SCOPE_FRAMES = 1000;
constexpr int SCOPE_CHANNELS = 2;
constexpr int SCOPE_WIDTH = 1000;
constexpr int SCOPE_HEIGHT = 200;
constexpr uint32_t TRACE = 0xFF40E0A0;

constexpr int SONOGRAM_WIDTH = 1024;
constexpr int SONOGRAM_HEIGHT = 512;
constexpr int LOG2_SPECTRUM_SIZE = 14;
constexpr int SPECTRUM_BINS = (1 << LOG2_SPECTRUM_SIZE) / 2 + 1;

constexpr int32_t IMAGE = 1;
constexpr int32_t OUT = 2;
constexpr int32_t DATA = 3;
constexpr int32_t VISUALISER = 4;

// Two sines, one range per frame and channel.
std::vector<ScopeSample> scopeSamples() {
    std::vector<ScopeSample> samples;
    for (int i = 0; i < SCOPE_FRAMES; ++i) {
        const auto a = static_cast<float>(0.8 * std::sin(i * 0.031));
        const auto b = static_cast<float>(0.5 * std::sin(i * 0.047));
        samples.push_back({a - 0.05f, a + 0.05f});
        samples.push_back({b - 0.05f, b + 0.05f});
    }
    return samples;
}

// A few peaks over a falling floor.
std::vector<float> spectrumPowers() {
    std::vector<float> powers(SPECTRUM_BINS);
    for (size_t bin = 0; bin < powers.size(); ++bin) {
        powers[bin] = 1e-6f / static_cast<float>(1 + bin) + (bin % 700 == 70 ? 0.5f : 0.0f);
    }
    return powers;
}

void report(benchmark::State& state, int64_t bytesPerFrame, uint64_t allocations) {
    state.SetBytesProcessed(state.iterations() * bytesPerFrame);
    state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// An executor drawing into a width x height image, with the visualiser of
// the class bound and made, and the readout made by `createData`.
template <class CreateData>
void setUp(harlix::graphics::CairoNativeRenderCommandExecutor& executor, int width, int height,
           const char16_t* dataClass, const char16_t* visualiserClass, CreateData createData) {
    executor.registerResource(
            IMAGE, executor.createOffScreenImage(static_cast<unsigned>(width), static_cast<unsigned>(height),
                                                 harlix::graphics::BITMAP_FORMAT_ARGB32));
    RenderCommandWriter setup;
    setup.createGraphicsOutput(IMAGE, OUT).setGraphicsOutput(OUT);
    setup.bindCustomResourceClass(1, dataClass).bindCustomResourceClass(2, visualiserClass);
    createData(setup);
    setup.createCustomResource(2, VISUALISER);
    executor.executeCommands(nullptr, setup.data().data(), setup.data().size(), setup.commandCount());
}

void run(harlix::graphics::CairoNativeRenderCommandExecutor& executor, const RenderCommandWriter& frame) {
    executor.executeCommands(nullptr, frame.data().data(), frame.data().size(), frame.commandCount());
}

// The block is published once with its mode set, so that every frame
// quantises all 1,000 frames again.
void Executor_oscilloscope(benchmark::State& state) {
    harlix::testing::OscilloscopeBlock block(SCOPE_FRAMES * SCOPE_CHANNELS);
    block.publish(true, SCOPE_FRAMES, SCOPE_CHANNELS, 0, scopeSamples());
    harlix::graphics::CairoNativeRenderCommandExecutor executor;
    setUp(executor, SCOPE_WIDTH, SCOPE_HEIGHT, u"LightweightOscilloscopeVisualizationData",
          u"LightweightOscilloscopeVisualizer", [&](RenderCommandWriter& w) {
              harlix::testing::createOscilloscopeData(w, 1, DATA, block.address(), block.size());
          });
    RenderCommandWriter frame;
    frame.save();
    harlix::testing::paintOscilloscope(frame, VISUALISER,
                                       {.output = OUT,
                                        .data = DATA,
                                        .width = SCOPE_WIDTH,
                                        .height = SCOPE_HEIGHT,
                                        .strokeWidth = 1,
                                        .topMargin = 10,
                                        .bottomMargin = 10,
                                        .strokeColor = TRACE,
                                        .rangeMin = -1,
                                        .rangeMax = 1});
    frame.restore();
    run(executor, frame);  // brings the display and the rectangles to their steady capacity
    const uint64_t before = heapAllocations();
    for (auto _ : state) {
        run(executor, frame);
    }
    report(state, SCOPE_FRAMES * SCOPE_CHANNELS * static_cast<int64_t>(sizeof(ScopeSample)),
           heapAllocations() - before);
}

// Each column from the first channel's minimum to its maximum, straight into the pixels.
void Direct_oscilloscope(benchmark::State& state) {
    const std::vector<ScopeSample> samples = scopeSamples();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SCOPE_WIDTH, SCOPE_HEIGHT);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    constexpr float plot = SCOPE_HEIGHT - 20;
    const uint64_t before = heapAllocations();
    for (auto _ : state) {
        cairo_surface_flush(surface);
        for (int x = 0; x < SCOPE_WIDTH; ++x) {
            const ScopeSample& sample = samples[static_cast<size_t>(x) * SCOPE_CHANNELS];
            const int top = static_cast<int>((1 - (sample.maximum + 1) / 2) * plot + 10);
            const int bottom = static_cast<int>((1 - (sample.minimum + 1) / 2) * plot + 10);
            for (int y = top; y < bottom; ++y) {
                reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride)[x] = TRACE;
            }
        }
        cairo_surface_mark_dirty(surface);
    }
    report(state, SCOPE_FRAMES * SCOPE_CHANNELS * static_cast<int64_t>(sizeof(ScopeSample)),
           heapAllocations() - before);
    cairo_surface_destroy(surface);
}

// The engine publishes a new spectrum for every frame: the readout copies it.
void Executor_sonogram(benchmark::State& state) {
    harlix::testing::SpectrumReadoutBlock block(LOG2_SPECTRUM_SIZE);
    block.publish(0, spectrumPowers());
    harlix::graphics::CairoNativeRenderCommandExecutor executor;
    setUp(executor, SONOGRAM_WIDTH, SONOGRAM_HEIGHT, u"SpectrumReadoutVisualizationData",
          u"SonogramVisualizer", [&](RenderCommandWriter& w) {
              harlix::testing::createSpectrumReadout(w, 1, DATA, block.address(), block.size(),
                                                     LOG2_SPECTRUM_SIZE);
          });
    RenderCommandWriter frame;
    frame.save();
    harlix::testing::paintSonogram(frame, VISUALISER,
                                   {.output = OUT,
                                    .data = DATA,
                                    .valueDomain = 1,
                                    .valueMin = -80,
                                    .valueMax = 0,
                                    .freqDomain = 2,
                                    .freqMin = 0,
                                    .freqMax = 128,
                                    .width = SONOGRAM_WIDTH,
                                    .height = SONOGRAM_HEIGHT,
                                    .sampleRate = 48000,
                                    .semitoneSpan = 128,
                                    .colourLow = 0xFF081030,
                                    .colourHigh = 0xFFFFE070,
                                    .exponent = 2});
    frame.restore();
    int32_t counter = 0;
    run(executor, frame);  // makes the image and brings the lists to their steady capacity
    const uint64_t before = heapAllocations();
    for (auto _ : state) {
        block.put(0, ++counter);
        run(executor, frame);
    }
    report(state, SPECTRUM_BINS * static_cast<int64_t>(sizeof(float)), heapAllocations() - before);
}

// Every row one pixel to the left, and a column ready made at the right edge.
void Direct_sonogram(benchmark::State& state) {
    std::vector<uint32_t> column(SONOGRAM_HEIGHT);
    for (size_t y = 0; y < column.size(); ++y) {
        column[y] = 0xFF000000u | static_cast<uint32_t>(y * 0x010101u / 2);
    }
    cairo_surface_t* surface =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SONOGRAM_WIDTH, SONOGRAM_HEIGHT);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint64_t before = heapAllocations();
    for (auto _ : state) {
        cairo_surface_flush(surface);
        for (int y = 0; y < SONOGRAM_HEIGHT; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride);
            std::memmove(row, row + 1, (SONOGRAM_WIDTH - 1) * sizeof(uint32_t));
            row[SONOGRAM_WIDTH - 1] = column[static_cast<size_t>(y)];
        }
        cairo_surface_mark_dirty(surface);
    }
    report(state, SPECTRUM_BINS * static_cast<int64_t>(sizeof(float)), heapAllocations() - before);
    cairo_surface_destroy(surface);
}

}  // namespace

int main(int argc, char** argv) {
    // The argument names the comparison: the oscilloscope's frames, or the spectrum's bins.
    benchmark::RegisterBenchmark("Direct", Direct_oscilloscope)
            ->Arg(SCOPE_FRAMES)
            ->MinWarmUpTime(0.2)
            ->MinTime(1.0);
    benchmark::RegisterBenchmark("Executor", Executor_oscilloscope)
            ->Arg(SCOPE_FRAMES)
            ->MinWarmUpTime(0.2)
            ->MinTime(1.0);
    benchmark::RegisterBenchmark("Direct", Direct_sonogram)
            ->Arg(SPECTRUM_BINS)
            ->MinWarmUpTime(0.2)
            ->MinTime(1.0);
    benchmark::RegisterBenchmark("Executor", Executor_sonogram)
            ->Arg(SPECTRUM_BINS)
            ->MinWarmUpTime(0.2)
            ->MinTime(1.0);
    return runBenchmarksWithRatios(argc, argv, "Direct");
}
