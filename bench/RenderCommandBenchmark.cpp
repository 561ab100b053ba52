// The executor replaying a steady frame of mixed commands into an output that
// draws nothing, against the same calls made directly on that output: what
// decoding costs per command, and what it allocates.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "HeapAllocationCounter.h"
#include "RatioReporter.h"
#include "base/core/String.h"
#include "graphics/NullGraphicsOutput.h"
#include "graphics/RecordingExecutor.h"
#include "graphics/RenderCommandWriter.h"

namespace {

using harlix::graphics::FillRect;
using harlix::graphics::NativeRenderCommandColor;
using harlix::testing::NullGraphicsOutput;
using harlix::testing::RenderCommandWriter;

constexpr int64_t MIN_COMMANDS = 100000;
constexpr int RECTANGLES_PER_BATCH = 8;
constexpr int COMMANDS_PER_GROUP = 15 + RECTANGLES_PER_BATCH;
const char16_t* const LABEL = u"Level -12.5 dB";

// One group of a frame: a transformed path filled, a rectangle stroked, a
// batch of rectangles and a label. The frame repeats it with other numbers.
template <class Target>
void drawFrame(Target& target, int64_t groups) {
    for (int64_t g = 0; g < groups; ++g) {
        const double x = static_cast<double>(g % 97);
        const double y = static_cast<double>(g % 89);
        target.save();
        target.translate(x, y);
        target.scale(1.5, 1.25);
        target.setExactColor(0xFF336699u + static_cast<uint32_t>(g & 0xFF));
        target.moveTo(0, 0);
        target.lineTo(x, 10);
        target.curveTo(1, 2, 3, 4, 5, y);
        target.lineTo(20, y);
        target.closePath();
        target.fill();
        target.setAdjustedColor(0xCC000000u | static_cast<uint32_t>(g));
        target.rectangle(x, y, 30, 12);
        target.stroke();
        for (int r = 0; r < RECTANGLES_PER_BATCH; ++r) {
            const auto left = static_cast<float>(x + r * 4);
            target.addFillRect(left, 0, left + 3, static_cast<float>(y),
                               0xFF00FF00u + static_cast<uint32_t>(r));
        }
        target.drawText(x, y + 20, 0xFFFFFFFFu);
        target.restore();
    }
}

// Writes the frame as a stream.
struct StreamTarget {
    RenderCommandWriter writer;
    void save() { writer.save(); }
    void restore() { writer.restore(); }
    void translate(double tx, double ty) { writer.translate(tx, ty); }
    void scale(double sx, double sy) { writer.scale(sx, sy); }
    void setExactColor(uint32_t argb) { writer.setExactColor(argb); }
    void setAdjustedColor(uint32_t argb) { writer.setAdjustedColor(argb); }
    void moveTo(double x, double y) { writer.moveTo(x, y); }
    void lineTo(double x, double y) { writer.lineTo(x, y); }
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
        writer.curveTo(x1, y1, x2, y2, x3, y3);
    }
    void closePath() { writer.closePath(); }
    void fill() { writer.fill(); }
    void rectangle(double x, double y, double w, double h) { writer.rectangle(x, y, w, h); }
    void stroke() { writer.stroke(); }
    void addFillRect(float l, float t, float r, float b, uint32_t argb) {
        writer.addFillRect(l, t, r, b, argb);
    }
    void drawText(double x, double y, uint32_t argb) { writer.drawText(x, y, LABEL, argb); }
};

// Makes the same calls on the output itself: the drawing without its decoding.
struct DirectTarget {
    NullGraphicsOutput& out;
    std::vector<FillRect> batch;
    base::core::String label;

    void flushBatch() {
        if (!batch.empty()) {
            out.fillRectangles(batch);
            batch.clear();
        }
    }
    void save() { out.save(); }
    void restore() {
        flushBatch();
        out.restore();
    }
    void translate(double tx, double ty) { out.translate(tx, ty); }
    void scale(double sx, double sy) { out.scale(sx, sy); }
    void setExactColor(uint32_t argb) { out.doSetColor(NativeRenderCommandColor::fromARGB(argb)); }
    void setAdjustedColor(uint32_t argb) {
        out.doSetColor(out.adjustColor(NativeRenderCommandColor::fromARGB(argb)));
    }
    void moveTo(double x, double y) { out.moveTo(x, y); }
    void lineTo(double x, double y) { out.lineTo(x, y); }
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
        out.curveTo(x1, y1, x2, y2, x3, y3);
    }
    void closePath() { out.closePath(); }
    void fill() { out.fill(); }
    void rectangle(double x, double y, double w, double h) { out.rectangle(x, y, w, h); }
    void stroke() { out.stroke(); }
    void addFillRect(float l, float t, float r, float b, uint32_t argb) {
        batch.push_back({l, t, r, b, argb});
    }
    void drawText(double x, double y, uint32_t argb) {
        flushBatch();
        out.drawText(x, y, label, NativeRenderCommandColor::fromARGB(argb));
    }
};

int64_t groupsFor(int64_t commands) {
    return (commands + COMMANDS_PER_GROUP - 1) / COMMANDS_PER_GROUP;
}

void report(benchmark::State& state, int64_t groups, size_t streamBytes, uint64_t allocations) {
    const auto commands = static_cast<double>(groups * COMMANDS_PER_GROUP);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(streamBytes));
    // Seconds per command, shown with an SI prefix (n for nanoseconds).
    state.counters["time/command"] = benchmark::Counter(
            commands, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs/replay"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["texts/replay"] = static_cast<double>(groups);
}

void Direct(benchmark::State& state) {
    const int64_t groups = groupsFor(state.range(0));
    StreamTarget stream;
    drawFrame(stream, groups);
    NullGraphicsOutput output;
    DirectTarget direct{output, {}, base::core::String("Level -12.5 dB")};
    drawFrame(direct, groups);  // warms the batch to its steady capacity
    const uint64_t before = heapAllocations();
    for (auto _ : state) {
        drawFrame(direct, groups);
        direct.flushBatch();
    }
    report(state, groups, stream.writer.data().size(), heapAllocations() - before);
}

void Replay(benchmark::State& state) {
    const int64_t groups = groupsFor(state.range(0));
    StreamTarget stream;
    drawFrame(stream, groups);
    const std::vector<uint8_t>& bytes = stream.writer.data();

    harlix::testing::CallLog log;
    harlix::testing::RecordingExecutor executor(log);
    executor.registerResource(1, new NullGraphicsOutput());
    RenderCommandWriter select;
    select.setGraphicsOutput(1);
    executor.executeCommands(nullptr, select.data().data(), select.data().size(), 1);
    // The first replay brings the operand lists and the batch to their steady capacity.
    executor.executeCommands(nullptr, bytes.data(), bytes.size(), stream.writer.commandCount());
    const uint64_t before = heapAllocations();
    for (auto _ : state) {
        executor.executeCommands(nullptr, bytes.data(), bytes.size(), stream.writer.commandCount());
    }
    report(state, groups, bytes.size(), heapAllocations() - before);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Direct", Direct)->Arg(MIN_COMMANDS)->MinWarmUpTime(0.2)->MinTime(1.0);
    benchmark::RegisterBenchmark("Replay", Replay)->Arg(MIN_COMMANDS)->MinWarmUpTime(0.2)->MinTime(1.0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("Direct");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
