// The Skia backend measured against Skia itself in the same run, on an image
// in memory and on the GPU: 10,000 rectangles through render command 62 (a
// mesh on the GPU, one unsmoothed rectangle each in memory) against one
// drawRect each; 10,000 circles through one batch of render command 84
// against two drawCircle calls each; and a UI-like frame replayed by the
// executor against the same drawing issued directly. On the GPU every
// iteration waits for it, and the time is the time that passed: the GPU's
// work runs on threads of its own, whose time the calling thread's leaves out.
// Each first runs unmeasured for a second: the first frame on the GPU
// compiles its shaders, close to a second on the software renderer, and
// would otherwise count against whichever variant runs first.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <skia/core/SkCanvas.h>
#include <skia/core/SkFont.h>
#include <skia/core/SkFontMgr.h>
#include <skia/core/SkPathBuilder.h>
#include <skia/core/SkRRect.h>
#include <skia/core/SkSurface.h>
#include <skia/effects/SkGradient.h>
#include <skia/ports/SkFontMgr_empty.h>

#include "GraphicsScenes.h"
#include "RatioReporter.h"
#include "windowing-system/graphics/skia/SkiaFonts.h"
#include "windowing-system/graphics/skia/SkiaGpuContext.h"
#include "windowing-system/graphics/skia/SkiaOffScreenImage.h"
#include "windowing-system/graphics/skia/SkiaRenderCommandExecutor.h"

namespace {

using harlix::graphics::FillRect;
using harlix::graphics::SkiaOffScreenImage;
using harlix::testing::RenderCommandWriter;

constexpr int RECTANGLES = 10000;
constexpr int QUADS = 10000;
constexpr int32_t IMAGE = 2;
constexpr int32_t FACE = 4;
constexpr int QUAD_BYTES = 208;
constexpr uint32_t HEADER_TOP = 0xFF4D6680;
constexpr uint32_t HEADER_BOTTOM = 0xFF1A2633;
constexpr float CIRCLE_RADIUS = 3;
constexpr float OUTLINE = 1;

sk_sp<SkTypeface> dejaVuSans() {
    static const sk_sp<SkFontMgr> fonts = SkFontMgr_New_Custom_Empty();
    return fonts->makeFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0);
}

// An executor drawing on an image of the frame's size, in memory or on the
// GPU, whose canvas the direct drawing uses too.
class SkiaTarget {
public:
    explicit SkiaTarget(bool gpu)
        : gpu(gpu), memory(static_cast<size_t>(harlix::bench::FRAME_WIDTH) * harlix::bench::FRAME_HEIGHT) {
        auto* made =
                gpu ? executor.createOffScreenImage(harlix::bench::FRAME_WIDTH, harlix::bench::FRAME_HEIGHT,
                                                    harlix::graphics::BITMAP_FORMAT_ARGB32)
                    : executor.createSurfaceThatRendersToSystemMemory(
                              memory.data(), harlix::bench::FRAME_WIDTH, harlix::bench::FRAME_HEIGHT,
                              harlix::graphics::BITMAP_FORMAT_ARGB32);
        image = static_cast<SkiaOffScreenImage*>(made);
        executor.registerResource(IMAGE, image);
        executor.registerResource(FACE, new harlix::graphics::SkiaFontFace(dejaVuSans()));
        RenderCommandWriter setup;
        setup.createGraphicsOutput(IMAGE, harlix::bench::FRAME_OUTPUT)
                .setGraphicsOutput(harlix::bench::FRAME_OUTPUT)
                .setFontFace(FACE)
                .createLinearGradient(harlix::bench::FRAME_GRADIENT, 0, 4, 0, 20)
                .addColorStop(harlix::bench::FRAME_GRADIENT, 0, HEADER_TOP)
                .addColorStop(harlix::bench::FRAME_GRADIENT, 1, HEADER_BOTTOM);
        run(setup);
    }

    void run(const RenderCommandWriter& writer) {
        executor.executeCommands(nullptr, writer.data().data(), writer.data().size(), writer.commandCount());
    }
    SkCanvas& canvas() { return *image->peekSurface()->getCanvas(); }
    // What was drawn is in the image: the GPU has finished.
    void finish() {
        if (gpu) {
            harlix::graphics::SkiaGpuContext::getCurrent()->flushAndSubmitSurface(image->peekSurface());
        }
    }

private:
    const bool gpu;
    harlix::graphics::SkiaRenderCommandExecutor executor;
    std::vector<uint32_t> memory;
    SkiaOffScreenImage* image;
};

void Skia_rectangles(benchmark::State& state) {
    SkiaTarget target(state.range(1) != 0);
    const std::vector<FillRect> rectangles = harlix::bench::smallRectangles(RECTANGLES);
    SkPaint paint;
    for (auto _ : state) {
        for (const FillRect& r : rectangles) {
            paint.setColor(r.argb);
            target.canvas().drawRect(SkRect::MakeLTRB(r.left, r.top, r.right, r.bottom), paint);
        }
        target.finish();
    }
    state.SetBytesProcessed(state.iterations() * RECTANGLES * static_cast<int64_t>(sizeof(FillRect)));
}

void Executor_rectangles(benchmark::State& state) {
    SkiaTarget target(state.range(1) != 0);
    RenderCommandWriter batch;
    for (const FillRect& r : harlix::bench::smallRectangles(RECTANGLES)) {
        batch.addFillRect(r.left, r.top, r.right, r.bottom, r.argb);
    }
    // The next command draws the batch.
    batch.newPath();
    for (auto _ : state) {
        target.run(batch);
        target.finish();
    }
    state.SetBytesProcessed(state.iterations() * RECTANGLES * static_cast<int64_t>(sizeof(FillRect)));
}

SkPoint circleCentre(int i) {
    return {static_cast<float>((i % 125) * 8 + 4), static_cast<float>((i / 125) * 8 + 4)};
}

uint32_t circleFill(int i) {
    return 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
}

constexpr uint32_t CIRCLE_OUTLINE = 0xFFE0E0E0;

void Skia_quads(benchmark::State& state) {
    SkiaTarget target(state.range(1) != 0);
    SkPaint fill;
    fill.setAntiAlias(true);
    SkPaint outline(fill);
    outline.setStroke(true);
    outline.setStrokeWidth(OUTLINE);
    outline.setColor(CIRCLE_OUTLINE);
    for (auto _ : state) {
        for (int i = 0; i < QUADS; ++i) {
            const SkPoint centre = circleCentre(i);
            fill.setColor(circleFill(i));
            target.canvas().drawCircle(centre, CIRCLE_RADIUS - OUTLINE, fill);
            target.canvas().drawCircle(centre, CIRCLE_RADIUS - OUTLINE / 2, outline);
        }
        target.finish();
    }
    state.SetBytesProcessed(state.iterations() * QUADS * QUAD_BYTES);
}

void Executor_quads(benchmark::State& state) {
    SkiaTarget target(state.range(1) != 0);
    RenderCommandWriter block;
    block.batchedCommands().byte(0).i32(QUADS).i32(QUADS * QUAD_BYTES);
    for (int i = 0; i < QUADS; ++i) {
        const SkPoint c = circleCentre(i);
        const float reach = CIRCLE_RADIUS + 1;
        block.batchQuad(0, c.x() - reach, c.y() - reach, c.x() + reach, c.y() + reach,
                        {c.x(), c.y(), CIRCLE_RADIUS, OUTLINE}, {0, 0, 0, 0}, circleFill(i), CIRCLE_OUTLINE);
    }
    for (auto _ : state) {
        target.run(block);
        target.finish();
    }
    state.SetBytesProcessed(state.iterations() * QUADS * QUAD_BYTES);
}

// The frame's drawing, issued to Skia without the executor in between.
void drawFrameDirectly(SkCanvas& canvas, const sk_sp<SkShader>& header, const SkFont& font) {
    SkPaint fill;
    fill.setAntiAlias(true);
    SkPaint stroke(fill);
    stroke.setStroke(true);
    stroke.setStrokeWidth(1);
    stroke.setStrokeMiter(10);
    SkPaint headerPaint(fill);
    headerPaint.setShader(header);
    SkPaint meter;
    SkPaint text(fill);
    text.setColor(SK_ColorWHITE);
    const SkRRect panel = SkRRect::MakeRectXY(SkRect::MakeWH(80, 72), 6, 6);
    for (int i = 0; i < harlix::bench::WIDGETS; ++i) {
        canvas.save();
        canvas.translate(static_cast<float>(harlix::bench::widgetX(i)),
                         static_cast<float>(harlix::bench::widgetY(i)));
        fill.setColor(0xFF2E3A46);
        canvas.drawRRect(panel, fill);
        stroke.setColor(0xFF6A8CAA);
        canvas.drawRect(SkRect::MakeXYWH(0.5f, 0.5f, 79, 71), stroke);
        canvas.drawRect(SkRect::MakeXYWH(4, 4, 72, 16), headerPaint);
        stroke.setColor(0xFFE0A030);
        canvas.drawPath(
                SkPathBuilder().moveTo(4, 60).lineTo(20, 40).cubicTo(30, 30, 50, 70, 76, 36).close().detach(),
                stroke);
        for (int r = 0; r < harlix::bench::RECTANGLES_PER_WIDGET; ++r) {
            const auto left = static_cast<float>(6 + r * 9);
            meter.setColor(harlix::bench::levelColour(i, r));
            canvas.drawRect(SkRect::MakeLTRB(left, 44, left + 7, 68), meter);
        }
        canvas.drawSimpleText(harlix::bench::LABEL, std::strlen(harlix::bench::LABEL), SkTextEncoding::kUTF8,
                              6, 34, font, text);
        canvas.restore();
    }
}

void Skia_frame(benchmark::State& state) {
    SkiaTarget target(state.range(1) != 0);
    const SkPoint ends[2] = {{0, 4}, {0, 20}};
    const SkColor4f colours[2] = {SkColor4f::FromColor(HEADER_TOP), SkColor4f::FromColor(HEADER_BOTTOM)};
    const sk_sp<SkShader> header =
            SkShaders::LinearGradient(ends, SkGradient(SkGradient::Colors(colours, SkTileMode::kClamp), {}));
    const SkFont font(dejaVuSans(), 12);
    for (auto _ : state) {
        drawFrameDirectly(target.canvas(), header, font);
        target.finish();
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(harlix::bench::uiFrame().data().size()));
}

void Executor_frame(benchmark::State& state) {
    SkiaTarget target(state.range(1) != 0);
    const RenderCommandWriter frame = harlix::bench::uiFrame();
    for (auto _ : state) {
        target.run(frame);
        target.finish();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(frame.data().size()));
}

// Each comparison in memory (gpu:0) and on the GPU (gpu:1).
void registerPair(const char* what, int count, void (*skia)(benchmark::State&),
                  void (*executor)(benchmark::State&)) {
    for (int gpu : {0, 1}) {
        for (auto [variant, run] : {std::pair{"Skia", skia}, std::pair{"Executor", executor}}) {
            benchmark::internal::Benchmark* measured = benchmark::RegisterBenchmark(variant, run)
                                                               ->ArgNames({what, "gpu"})
                                                               ->Args({count, gpu})
                                                               ->MinWarmUpTime(1.0)
                                                               ->MinTime(1.0);
            if (gpu != 0) {
                measured->UseRealTime();
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    harlix::graphics::SkiaGpuContext::init(harlix::graphics::SKIA_BACKEND_METAL);
    registerPair("rectangles", RECTANGLES, Skia_rectangles, Executor_rectangles);
    registerPair("quads", QUADS, Skia_quads, Executor_quads);
    registerPair("frame", harlix::bench::FRAME_COMMANDS, Skia_frame, Executor_frame);
    return runBenchmarksWithRatios(argc, argv, "Skia");
}
