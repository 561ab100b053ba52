// The Cairo backend measured against cairo itself in the same run: a UI-like
// frame and a text-heavy frame replayed by the executor into an image surface
// against the same drawing issued directly from C++ (the text frame with the
// heap allocations of each replay), and a batch of small rectangles written
// straight into the pixels against one cairo fill per rectangle.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdint>
#include <iterator>
#include <numbers>
#include <vector>

#include "GraphicsScenes.h"
#include "HeapAllocationCounter.h"
#include "RatioReporter.h"
#include "graphics/RenderCommandWriter.h"
#include "windowing-system/graphics/cairo/CairoNativeRenderCommandExecutor.h"
#include "windowing-system/graphics/cairo/CairoResources.h"
#include "windowing-system/graphics/cairo/DirectPixelDrawing.h"
#include "windowing-system/graphics/cairo/RoundedRectangle.h"
#include "windowing-system/graphics/cairo/SubpixelText.h"

namespace {

using harlix::graphics::FillRect;
using harlix::testing::RenderCommandWriter;

using harlix::bench::FRAME_COMMANDS;
using harlix::bench::FRAME_HEIGHT;
using harlix::bench::FRAME_WIDTH;
using harlix::bench::LABEL;
using harlix::bench::levelColour;
using harlix::bench::RECTANGLES_PER_WIDGET;
using harlix::bench::uiFrame;
using harlix::bench::WIDGETS;
using harlix::bench::widgetX;
using harlix::bench::widgetY;

constexpr int SMALL_RECTANGLES = 10000;
// The text frame: a grid of labels, most drawn with the subpixel renderer,
// some shown at the current point and some turned; half of them need UTF-16
// in the stream.
constexpr int TEXT_COLUMNS = 8;
constexpr int TEXT_ROWS = 40;
constexpr int TEXTS = TEXT_COLUMNS * TEXT_ROWS;
struct Label {
    const char16_t* utf16;
    const char* utf8;
};
const Label LABELS[] = {
        {u"Input 3  -18.0 dB", "Input 3  -18.0 dB"},
        {u"Ausgang 2 \u00B7 \u221212,5 dB", "Ausgang 2 \u00B7 \u221212,5 dB"},
        {u"Sample rate 48 kHz", "Sample rate 48 kHz"},
        {u"Ph\u00E4se \u00B1180\u00B0", "Ph\u00E4se \u00B1180\u00B0"},
};

constexpr int32_t IMAGE = 2;
constexpr int32_t FACE = 4;

cairo_pattern_t* headerGradient() {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 4, 0, 20);
    cairo_pattern_add_color_stop_rgba(gradient, 0, 0.3, 0.4, 0.5, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 1, 0.1, 0.15, 0.2, 1);
    return gradient;
}

cairo_font_face_t* defaultFace() {
    return cairo_toy_font_face_create("", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

void setArgb(cairo_t* cr, uint32_t argb) {
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
}

// The frame's drawing, called on cairo and the backend's own pixel routines
// without the executor in between.
void drawFrameDirectly(cairo_t* cr, cairo_pattern_t* gradient, std::vector<FillRect>& batch) {
    for (int i = 0; i < WIDGETS; ++i) {
        cairo_save(cr);
        cairo_translate(cr, widgetX(i), widgetY(i));
        setArgb(cr, 0xFF2E3A46);
        harlix::graphics::appendRoundedRectangle(cr, 0, 0, 80, 72, 6, 15);
        cairo_fill(cr);
        setArgb(cr, 0xFF6A8CAA);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, 0.5, 0.5, 79, 71);
        cairo_stroke(cr);
        cairo_set_source(cr, gradient);
        cairo_rectangle(cr, 4, 4, 72, 16);
        cairo_fill(cr);
        setArgb(cr, 0xFFE0A030);
        cairo_move_to(cr, 4, 60);
        cairo_line_to(cr, 20, 40);
        cairo_curve_to(cr, 30, 30, 50, 70, 76, 36);
        cairo_close_path(cr);
        cairo_stroke(cr);
        batch.clear();
        for (int r = 0; r < RECTANGLES_PER_WIDGET; ++r) {
            const auto left = static_cast<float>(6 + r * 9);
            batch.push_back({left, 44, left + 7, 68, levelColour(i, r)});
        }
        harlix::graphics::fillRectanglesDirectly(cr, batch);
        harlix::graphics::drawText(cr, LABEL, 6, 34, 1, 1, 1, 1, 1);
        cairo_restore(cr);
    }
}

void Cairo_frame(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, FRAME_WIDTH, FRAME_HEIGHT);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* gradient = headerGradient();
    cairo_font_face_t* face = defaultFace();
    cairo_set_font_face(cr, face);
    std::vector<FillRect> batch;
    for (auto _ : state) {
        drawFrameDirectly(cr, gradient, batch);
        cairo_surface_flush(surface);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(uiFrame().data().size()));
    cairo_font_face_destroy(face);
    cairo_pattern_destroy(gradient);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// A Cairo executor drawing into a FRAME_WIDTH x FRAME_HEIGHT image with the default font face.
class ImageExecutor {
public:
    ImageExecutor() : face(defaultFace()) {
        executor.registerResource(IMAGE,
                                  executor.createOffScreenImage(FRAME_WIDTH, FRAME_HEIGHT,
                                                                harlix::graphics::BITMAP_FORMAT_ARGB32));
        executor.registerResource(FACE, new harlix::graphics::CairoNativeFontFace(face));
        RenderCommandWriter setup;
        setup.createGraphicsOutput(IMAGE, harlix::bench::FRAME_OUTPUT)
                .setGraphicsOutput(harlix::bench::FRAME_OUTPUT)
                .setFontFace(FACE);
        run(setup);
    }
    ~ImageExecutor() { cairo_font_face_destroy(face); }
    ImageExecutor(const ImageExecutor&) = delete;
    ImageExecutor& operator=(const ImageExecutor&) = delete;

    void run(const RenderCommandWriter& commands) {
        executor.executeCommands(nullptr, commands.data().data(), commands.data().size(),
                                 commands.commandCount());
    }

    harlix::graphics::CairoNativeRenderCommandExecutor executor;

private:
    cairo_font_face_t* const face;
};

void Executor_frame(benchmark::State& state) {
    ImageExecutor image;
    image.executor.registerResource(
            harlix::bench::FRAME_GRADIENT,
            new harlix::graphics::CairoNativeRenderCommandGradientPattern(headerGradient()));
    const RenderCommandWriter frame = uiFrame();
    for (auto _ : state) {
        image.run(frame);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(frame.data().size()));
}

// Every label of the text frame: how it is drawn and where.
template <class Draw>
void forEachText(Draw&& draw) {
    for (int i = 0; i < TEXTS; ++i) {
        const double x = (i % TEXT_COLUMNS) * 128.0 + 4;
        const double y = (i / TEXT_COLUMNS) * 19.0 + 16;
        draw(i % 10, x, y, LABELS[i % std::size(LABELS)]);
    }
}

RenderCommandWriter textFrame() {
    RenderCommandWriter w;
    forEachText([&](int kind, double x, double y, const Label& label) {
        if (kind == 0) {
            w.setExactColor(0xFFE0E0E0).moveTo(x, y).showText(label.utf16);
        } else if (kind == 1) {
            w.drawVerticalText(x + 120, y - 14, label.utf16, 0xFFA0C0E0, true);
        } else {
            w.drawText(x, y, label.utf16, 0xFFFFFFFF);
        }
    });
    return w;
}

void drawTextFrameDirectly(cairo_t* cr) {
    forEachText([&](int kind, double x, double y, const Label& label) {
        if (kind == 0) {
            setArgb(cr, 0xFFE0E0E0);
            cairo_move_to(cr, x, y);
            cairo_show_text(cr, label.utf8);
        } else if (kind == 1) {
            cairo_save(cr);
            cairo_move_to(cr, x + 120, y - 14);
            cairo_rotate(cr, std::numbers::pi / 2);
            setArgb(cr, 0xFFA0C0E0);
            cairo_show_text(cr, label.utf8);
            cairo_restore(cr);
        } else {
            harlix::graphics::drawText(cr, label.utf8, x, y, 1, 1, 1, 1, 1);
        }
    });
}

void reportAllocations(benchmark::State& state, uint64_t allocations) {
    state.counters["allocs/replay"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void Cairo_text(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, FRAME_WIDTH, FRAME_HEIGHT);
    cairo_t* cr = cairo_create(surface);
    cairo_font_face_t* face = defaultFace();
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, 13);
    drawTextFrameDirectly(cr);  // fills cairo's glyph caches
    const uint64_t before = heapAllocations();
    for (auto _ : state) {
        drawTextFrameDirectly(cr);
        cairo_surface_flush(surface);
    }
    reportAllocations(state, heapAllocations() - before);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(textFrame().data().size()));
    cairo_font_face_destroy(face);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void Executor_text(benchmark::State& state) {
    ImageExecutor image;
    RenderCommandWriter size;
    image.run(size.setFontSize(13));
    const RenderCommandWriter frame = textFrame();
    // The first replay fills cairo's glyph caches and brings reused buffers to their steady size.
    image.run(frame);
    const uint64_t before = heapAllocations();
    for (auto _ : state) {
        image.run(frame);
    }
    reportAllocations(state, heapAllocations() - before);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(frame.data().size()));
}

void Cairo_rectangles(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, FRAME_WIDTH, FRAME_HEIGHT);
    cairo_t* cr = cairo_create(surface);
    const std::vector<FillRect> rectangles = harlix::bench::smallRectangles(SMALL_RECTANGLES);
    for (auto _ : state) {
        for (const FillRect& r : rectangles) {
            setArgb(cr, r.argb);
            cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
            cairo_fill(cr);
        }
        cairo_surface_flush(surface);
    }
    state.SetBytesProcessed(state.iterations() * SMALL_RECTANGLES * static_cast<int64_t>(sizeof(FillRect)));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void FillRectangles_rectangles(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, FRAME_WIDTH, FRAME_HEIGHT);
    cairo_t* cr = cairo_create(surface);
    const std::vector<FillRect> rectangles = harlix::bench::smallRectangles(SMALL_RECTANGLES);
    for (auto _ : state) {
        harlix::graphics::fillRectanglesDirectly(cr, rectangles);
    }
    state.SetBytesProcessed(state.iterations() * SMALL_RECTANGLES * static_cast<int64_t>(sizeof(FillRect)));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace

int main(int argc, char** argv) {
    // The argument names the comparison: the frame's command count, or the rectangle count.
    benchmark::RegisterBenchmark("Cairo", Cairo_frame)->Arg(FRAME_COMMANDS)->MinWarmUpTime(0.2)->MinTime(1.0);
    benchmark::RegisterBenchmark("Executor", Executor_frame)
            ->Arg(FRAME_COMMANDS)
            ->MinWarmUpTime(0.2)
            ->MinTime(1.0);
    benchmark::RegisterBenchmark("Cairo", Cairo_text)
            ->ArgName("texts")
            ->Arg(TEXTS)
            ->MinWarmUpTime(0.2)
            ->MinTime(1.0);
    benchmark::RegisterBenchmark("Executor", Executor_text)
            ->ArgName("texts")
            ->Arg(TEXTS)
            ->MinWarmUpTime(0.2)
            ->MinTime(1.0);
    benchmark::RegisterBenchmark("Cairo", Cairo_rectangles)
            ->Arg(SMALL_RECTANGLES)
            ->MinWarmUpTime(0.2)
            ->MinTime(1.0);
    benchmark::RegisterBenchmark("FillRects", FillRectangles_rectangles)
            ->Arg(SMALL_RECTANGLES)
            ->MinWarmUpTime(0.2)
            ->MinTime(1.0);
    return runBenchmarksWithRatios(argc, argv, "Cairo");
}
