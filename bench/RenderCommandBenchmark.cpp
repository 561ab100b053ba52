// The executor replaying steady frames into outputs that draw nothing, against
// the same calls made directly on those outputs: what decoding costs per
// command, and what it allocates. One frame mixes paths, colours, rectangle
// batches and text; the other names a resource by id in most of its commands
// (outputs, patterns, paths, an image), so that the cost of looking resources
// up shows.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "HeapAllocationCounter.h"
#include "RatioReporter.h"
#include "graphics/NullGraphicsOutput.h"
#include "graphics/RecordingExecutor.h"
#include "graphics/RecordingResources.h"
#include "graphics/RenderCommandWriter.h"

namespace {

using harlix::graphics::FillRect;
using harlix::graphics::NativeRenderCommandColor;
using harlix::graphics::NativeRenderCommandGraphicsOutput;
using harlix::graphics::NativeRenderCommandOffScreenImage;
using harlix::graphics::NativeRenderCommandPath;
using harlix::graphics::NativeRenderCommandPattern;
using harlix::graphics::NativeRenderCommandResource;
using harlix::testing::NullGraphicsOutput;
using harlix::testing::RenderCommandWriter;

constexpr int64_t MIN_COMMANDS = 100000;
constexpr int RECTANGLES_PER_BATCH = 8;
constexpr int COMMANDS_PER_GROUP = 15 + RECTANGLES_PER_BATCH;
constexpr int COMMANDS_PER_RESOURCE_GROUP = 15;
const char16_t* const LABEL = u"Level -12.5 dB";

// The ids of the resource frame.
enum ResourceId : int32_t {
    OUTPUT_A = 1,
    OUTPUT_B,
    GRADIENT,
    MESH,
    SHAPE,
    OUTLINE,
    IMAGE,
    RESOURCE_IDS,
};

// One group of the mixed frame: a transformed path filled, a rectangle
// stroked, a batch of rectangles and a label. The frame repeats it with other
// numbers.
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

// One group of the resource frame: two outputs, a gradient and a mesh as
// sources, saved paths filled and stroked, an image painted and used as a mask.
template <class Target>
void drawResourceFrame(Target& target, int64_t groups) {
    for (int64_t g = 0; g < groups; ++g) {
        const double x = static_cast<double>(g % 97);
        const double y = static_cast<double>(g % 89);
        target.setGraphicsOutput(OUTPUT_A);
        target.save();
        target.translate(x, y);
        target.setColorPattern(GRADIENT);
        target.appendPath(SHAPE);
        target.fill();
        target.setColorPattern(MESH);
        target.appendPath(OUTLINE);
        target.stroke();
        target.paintOffscreenImage(IMAGE, x, y);
        target.maskOffscreenImage(IMAGE, y, x);
        target.restore();
        target.setGraphicsOutput(OUTPUT_B);
        target.appendPath(SHAPE);
        target.fill();
    }
}

// Writes a frame as a stream.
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
    void setGraphicsOutput(int32_t id) { writer.setGraphicsOutput(id); }
    void setColorPattern(int32_t id) { writer.setColorPattern(id); }
    void appendPath(int32_t id) { writer.appendPath(id); }
    void paintOffscreenImage(int32_t id, double x, double y) { writer.paintOffscreenImage(id, x, y, 1); }
    void maskOffscreenImage(int32_t id, double x, double y) { writer.maskOffscreenImage(id, x, y); }
};

// The resources of the resource frame, held by the benchmark, by id.
class Resources {
public:
    Resources() {
        resources_[OUTPUT_A] = new NullGraphicsOutput();
        resources_[OUTPUT_B] = new NullGraphicsOutput();
        resources_[GRADIENT] = new harlix::testing::RecordingGradient(log_, "gradient");
        resources_[MESH] = new harlix::testing::RecordingMesh(log_, "mesh");
        resources_[SHAPE] = new harlix::testing::RecordingPath(log_, "shape");
        resources_[OUTLINE] = new harlix::testing::RecordingPath(log_, "outline");
        resources_[IMAGE] = new harlix::testing::RecordingOffScreenImage(log_, "image");
    }
    ~Resources() {
        for (NativeRenderCommandResource* resource : resources_) {
            delete resource;
        }
    }
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    NativeRenderCommandResource* at(int32_t id) const { return resources_[static_cast<size_t>(id)]; }
    // Hands every resource over to the executor.
    void registerWith(harlix::graphics::NativeRenderCommandExecutor& executor) {
        for (int32_t id = OUTPUT_A; id < RESOURCE_IDS; ++id) {
            executor.registerResource(id, resources_[static_cast<size_t>(id)]);
            resources_[static_cast<size_t>(id)] = nullptr;
        }
    }

private:
    harlix::testing::CallLog log_;
    std::array<NativeRenderCommandResource*, RESOURCE_IDS> resources_{};
};

// Makes the same calls on the outputs themselves: the drawing without its
// decoding, with the resources as the pointers the stream's ids stand for.
struct DirectTarget {
    NativeRenderCommandGraphicsOutput* out;
    const Resources* resources = nullptr;
    std::vector<FillRect> batch;
    const char* label;

    void flushBatch() {
        if (!batch.empty()) {
            out->fillRectangles(batch);
            batch.clear();
        }
    }
    template <class T>
    T* resource(int32_t id) const {
        return static_cast<T*>(resources->at(id));
    }
    void save() { out->save(); }
    void restore() {
        flushBatch();
        out->restore();
    }
    void translate(double tx, double ty) { out->translate(tx, ty); }
    void scale(double sx, double sy) { out->scale(sx, sy); }
    void setExactColor(uint32_t argb) { out->doSetColor(NativeRenderCommandColor::fromARGB(argb)); }
    void setAdjustedColor(uint32_t argb) {
        out->doSetColor(out->adjustColor(NativeRenderCommandColor::fromARGB(argb)));
    }
    void moveTo(double x, double y) { out->moveTo(x, y); }
    void lineTo(double x, double y) { out->lineTo(x, y); }
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
        out->curveTo(x1, y1, x2, y2, x3, y3);
    }
    void closePath() { out->closePath(); }
    void fill() { out->fill(); }
    void rectangle(double x, double y, double w, double h) { out->rectangle(x, y, w, h); }
    void stroke() { out->stroke(); }
    void addFillRect(float l, float t, float r, float b, uint32_t argb) {
        batch.push_back({l, t, r, b, argb});
    }
    void drawText(double x, double y, uint32_t argb) {
        flushBatch();
        out->drawText(x, y, label, NativeRenderCommandColor::fromARGB(argb));
    }
    void setGraphicsOutput(int32_t id) { out = resource<NativeRenderCommandGraphicsOutput>(id); }
    void setColorPattern(int32_t id) { out->setColorPattern(resource<NativeRenderCommandPattern>(id)); }
    void appendPath(int32_t id) { out->appendPath(resource<NativeRenderCommandPath>(id)); }
    void paintOffscreenImage(int32_t id, double x, double y) {
        out->paintOffscreenImage(resource<NativeRenderCommandOffScreenImage>(id), x, y, 1);
    }
    void maskOffscreenImage(int32_t id, double x, double y) {
        out->maskOffscreenImage(resource<NativeRenderCommandOffScreenImage>(id), x, y);
    }
};

// A frame of at least the given number of commands, made of whole groups.
struct Frame {
    void (*draw)(StreamTarget&, int64_t);
    void (*drawDirectly)(DirectTarget&, int64_t);
    int commandsPerGroup;
    int64_t groups(int64_t commands) const { return (commands + commandsPerGroup - 1) / commandsPerGroup; }
};

const Frame MIXED{drawFrame<StreamTarget>, drawFrame<DirectTarget>, COMMANDS_PER_GROUP};
const Frame RESOURCES{drawResourceFrame<StreamTarget>, drawResourceFrame<DirectTarget>,
                      COMMANDS_PER_RESOURCE_GROUP};

void report(benchmark::State& state, const Frame& frame, int64_t groups, size_t streamBytes,
            uint64_t allocations) {
    const auto commands = static_cast<double>(groups * frame.commandsPerGroup);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(streamBytes));
    // Seconds per command, shown with an SI prefix (n for nanoseconds).
    state.counters["time/command"] = benchmark::Counter(
            commands, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs/replay"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void Direct(benchmark::State& state, const Frame& frame) {
    const int64_t groups = frame.groups(state.range(0));
    StreamTarget stream;
    frame.draw(stream, groups);
    NullGraphicsOutput output;
    Resources resources;
    DirectTarget direct{&output, &resources, {}, "Level -12.5 dB"};
    frame.drawDirectly(direct, groups);  // warms the batch to its steady capacity
    const uint64_t before = heapAllocations();
    for (auto _ : state) {
        frame.drawDirectly(direct, groups);
        direct.flushBatch();
    }
    report(state, frame, groups, stream.writer.data().size(), heapAllocations() - before);
}

void Replay(benchmark::State& state, const Frame& frame) {
    const int64_t groups = frame.groups(state.range(0));
    StreamTarget stream;
    frame.draw(stream, groups);
    const std::vector<uint8_t>& bytes = stream.writer.data();

    harlix::testing::CallLog log;
    harlix::testing::RecordingExecutor executor(log);
    Resources resources;
    resources.registerWith(executor);
    RenderCommandWriter select;
    select.setGraphicsOutput(OUTPUT_A);
    executor.executeCommands(nullptr, select.data().data(), select.data().size(), 1);
    // The first replay brings the operand lists and the batch to their steady capacity.
    executor.executeCommands(nullptr, bytes.data(), bytes.size(), stream.writer.commandCount());
    const uint64_t before = heapAllocations();
    for (auto _ : state) {
        executor.executeCommands(nullptr, bytes.data(), bytes.size(), stream.writer.commandCount());
    }
    report(state, frame, groups, bytes.size(), heapAllocations() - before);
}

}  // namespace

int main(int argc, char** argv) {
    // The argument names the frame and its minimum command count.
    for (const auto& [name, frame] : {std::pair{"mixed", &MIXED}, std::pair{"resources", &RESOURCES}}) {
        benchmark::RegisterBenchmark("Direct", Direct, *frame)
                ->ArgName(name)
                ->Arg(MIN_COMMANDS)
                ->MinWarmUpTime(0.2)
                ->MinTime(1.0);
        benchmark::RegisterBenchmark("Replay", Replay, *frame)
                ->ArgName(name)
                ->Arg(MIN_COMMANDS)
                ->MinWarmUpTime(0.2)
                ->MinTime(1.0);
    }
    return runBenchmarksWithRatios(argc, argv, "Direct");
}
