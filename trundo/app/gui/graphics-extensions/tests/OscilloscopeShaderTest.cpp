// The oscilloscope on a Skia output: the trace coloured by its runtime
// shaders, pixel by pixel where the arithmetic is exact, and against the
// rectangles that the Cairo backend draws from the same samples. The
// binaries instantiate the paths.

#include "OscilloscopeShaderTest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "windowing-system/graphics/cairo/CairoNativeRenderCommandExecutor.h"

namespace harlix::testing {

namespace {

constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t GREEN = 0xFF00FF00;
constexpr uint32_t BLUE = 0xFF0000FF;
constexpr uint32_t RED = 0xFFFF0000;
constexpr int W = OscilloscopeShaderTest::SCOPE_WIDTH;
constexpr int H = OscilloscopeShaderTest::SCOPE_HEIGHT;

using Rows = std::vector<std::string>;

// The paint of the fixture's visualiser on its output and readout, inside
// save and restore so that its translation does not outlive it.
RenderCommandWriter paintSaved(OscilloscopePaint paint) {
    paint.output = OscilloscopeShaderTest::OUT;
    paint.data = OscilloscopeShaderTest::DATA;
    RenderCommandWriter writer;
    writer.save();
    paintOscilloscope(writer, OscilloscopeShaderTest::SCOPE, paint);
    writer.restore();
    return writer;
}

void run(graphics::NativeRenderCommandExecutor& executor, const RenderCommandWriter& writer) {
    executor.executeCommands(nullptr, writer.data().data(), writer.data().size(), writer.commandCount());
}

// The rectangle branch: the same frames and paint through the Cairo
// executor, into transparent ARGB32 pixels.
std::vector<uint32_t> rectanglesOf(const ScopeFrames& frames, const OscilloscopePaint& paint) {
    std::vector<uint32_t> pixels(static_cast<size_t>(W) * H, 0);
    graphics::CairoNativeRenderCommandExecutor executor;
    graphics::NativeRenderCommandOffScreenImage* target = executor.createSurfaceThatRendersToSystemMemory(
            pixels.data(), W, H, graphics::BITMAP_FORMAT_ARGB32);
    executor.registerResource(OscilloscopeShaderTest::IMAGE, target);
    OscilloscopeBlock block(frames.samples.size());
    EXPECT_TRUE(
            block.publish(frames.mode, static_cast<int32_t>(frames.samples.size()), 1, 0, frames.samples));
    RenderCommandWriter setup;
    setup.createGraphicsOutput(OscilloscopeShaderTest::IMAGE, OscilloscopeShaderTest::OUT)
            .setGraphicsOutput(OscilloscopeShaderTest::OUT);
    OscilloscopeShaderTest::createOscilloscope(setup, block);
    run(executor, setup);
    run(executor, paintSaved(paint));
    target->getPixelDataAddress();
    return pixels;
}

// A plot from row 2 to row 18 of the values -1 to 1, traced in white.
OscilloscopePaint tracePlot(double strokeWidth, int width = W) {
    return {.width = width,
            .height = H,
            .strokeWidth = strokeWidth,
            .topMargin = 2,
            .bottomMargin = 2,
            .strokeColor = WHITE,
            .rangeMin = -1,
            .rangeMax = 1};
}

OscilloscopePaint translated(OscilloscopePaint paint, int64_t x, int64_t y) {
    paint.x = x;
    paint.y = y;
    return paint;
}

OscilloscopePaint filledWithoutStroke(OscilloscopePaint paint, uint32_t zeroColor, uint32_t fillColor) {
    paint.strokeColor = 0x00FFFFFF;
    paint.zeroColor = zeroColor;
    paint.fillColor = fillColor;
    return paint;
}

// Rows of the width of the image, '.' where nothing is drawn: row `top`
// shows `edge` in the columns that `inner` marks (none when edge is '.'),
// the next `full` rows show `inner`, the row after them `edge` again.
Rows column(int top, char edge, int full, const std::string& inner) {
    const std::string wide = inner + std::string(static_cast<size_t>(W) - inner.size(), '.');
    std::string edges = wide;
    std::replace(edges.begin(), edges.end(), '#', edge);
    Rows rows(H, std::string(W, '.'));
    for (int y = top; y <= top + full + 1 && y < H; ++y) {
        rows[static_cast<size_t>(y)] = y == top || y == top + full + 1 ? edges : wide;
    }
    return rows;
}

struct CoverageCase {
    const char* name;
    ScopeFrames frames;
    OscilloscopePaint paint;
    Rows coverage;
};

TEST_P(OscilloscopeShaderTest, CoversTheRowsOfTheTraceInItsColour) {
    // Rows are centred on y + 0.5; the values -1 and 1 lie on rows 18 and 2
    // exactly. A stroke of width w reaches w / 2 + 0.5 beyond the trace,
    // fading over its last pixel; a thin one (below 3) spans its own column
    // and the one before, a thick one also the one after. Without a stroke
    // the fill spans the trace and the reference level (0: row 10.000122),
    // its edge pixels half.
    Rows joined = column(0, '.', 2, "##");
    Rows joinedRight = column(0, '.', 2, "..##");
    for (int y = 3; y <= 18; ++y) {
        joined[static_cast<size_t>(y)] = ".#..";
        joinedRight[static_cast<size_t>(y)] = "...#";
    }
    const CoverageCase cases[] = {
            {"thin stroke over the full range", {{{-1, 1}}}, tracePlot(1, 1), column(1, '+', 16, "#")},
            {"translated by its operands",
             {{{-1, 1}}},
             translated(tracePlot(1, 1), 2, 1),
             column(2, '+', 16, "..#")},
            // Top, then bottom: the second column reaches up to the first.
            {"thin stroke joined to the column before", {{{1, 1}, {-1, -1}}}, tracePlot(2), joined},
            {"thick stroke joined to both neighbours",
             {{{1, 1}, {-1, -1}}},
             tracePlot(3),
             column(0, '+', 18, "##")},
            {"fill without a stroke",
             {{{1, 1}}},
             filledWithoutStroke(tracePlot(1, 1), GREEN, GREEN),
             column(2, '+', 7, "#")},
            {"fewer frames stand right with mode", {{{1, 1}, {-1, -1}}, true}, tracePlot(2), joinedRight},
            // Frames 4 and 5 only: the first shown is joined to itself, not
            // to frame 3 at the bottom.
            {"more frames show the newest with mode",
             {{{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {1, 1}, {1, 1}}, true},
             tracePlot(2, 2),
             column(0, '.', 2, "##")},
    };
    for (const CoverageCase& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        paint(c.frames, c.paint);
        EXPECT_EQ(coverage(), c.coverage);
        const uint32_t colour = (c.paint.strokeColor >> 24) != 0 ? c.paint.strokeColor : c.paint.fillColor;
        for (uint32_t got : pixels()) {
            const uint32_t alpha = got >> 24;
            for (int shift : {16, 8, 0}) {
                EXPECT_NEAR((got >> shift) & 0xFF, ((colour >> shift) & 0xFF) * alpha / 255.0, 1)
                        << std::hex << got;
            }
        }
    }
}

// From blue at the reference level (row 10.000122) to red half the plot's
// height (8 rows) away: red is 255 x |y + 0.5 - 10.000122| / 8.
TEST_P(OscilloscopeShaderTest, ShadesTheFillFromTheZeroColourToTheFillColour) {
    paint({{{1, 1}}}, filledWithoutStroke(tracePlot(1, 1), BLUE, RED));
    for (int y = 3; y <= 9; ++y) {
        const double red = 255 * std::abs(y + 0.5 - 10.000122) / 8;
        const uint32_t got = pixel(0, y);
        EXPECT_EQ(got >> 24, 0xFFu) << "row " << y;
        EXPECT_NEAR((got >> 16) & 0xFF, red, 1) << "row " << y;
        EXPECT_EQ((got >> 8) & 0xFF, 0u) << "row " << y;
        EXPECT_NEAR(got & 0xFF, 255 - red, 1) << "row " << y;
    }
}

// The two branches differ by design where columns join and at the trace's
// edges, which the shader smooths; but every pixel that a column's rectangle
// covers, the shader draws at least half, and the shader draws no pixel more
// than a stroke's reach from a rectangle of its own or a neighbouring column.
TEST_P(OscilloscopeShaderTest, DrawsWhatTheRectanglesCover) {
    const ScopeFrames staircase = {{{-0.5f, 0.5f}, {0, 0}, {0.5f, 0.5f}, {-1, 1}}};
    for (double strokeWidth : {1.0, 2.0, 3.0, 5.0}) {
        SCOPED_TRACE(strokeWidth);
        const OscilloscopePaint plot = tracePlot(strokeWidth);
        const std::vector<uint32_t> rectangles = rectanglesOf(staircase, plot);
        clear();
        paint(staircase, plot);
        const std::vector<uint32_t> shaded = pixels();
        const int reach = static_cast<int>(std::ceil(strokeWidth / 2 + 0.5));
        auto covered = [&](int x, int y) {
            return x >= 0 && x < W && y >= 0 && y < H && rectangles[static_cast<size_t>(y) * W + x] == WHITE;
        };
        auto nearARectangle = [&](int x, int y) {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -reach; dy <= reach; ++dy) {
                    if (covered(x + dx, y + dy)) {
                        return true;
                    }
                }
            }
            return false;
        };
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const uint32_t alpha = shaded[static_cast<size_t>(y) * W + x] >> 24;
                if (covered(x, y)) {
                    EXPECT_GE(alpha, 127u) << x << ", " << y;
                }
                if (alpha >= 128) {
                    EXPECT_TRUE(nearARectangle(x, y)) << x << ", " << y;
                }
            }
        }
    }
}

// With hold the display outlives a paint of width 0, which has no columns.
TEST_P(OscilloscopeShaderTest, AHeldDisplayOfNoColumnsDrawsNothing) {
    OscilloscopePaint held = tracePlot(1);
    held.hold = true;
    paint({{{-1, 1}}}, held);
    ASSERT_EQ(pixel(0, 5), WHITE);
    clear();
    held.width = 0;
    paint({{{-1, 1}}}, held);
    EXPECT_EQ(coverage(), Rows(H, "...."));
}

}  // namespace

void OscilloscopeShaderTest::createOscilloscope(RenderCommandWriter& writer, const OscilloscopeBlock& block) {
    writer.bindCustomResourceClass(DATA_CLASS, u"LightweightOscilloscopeVisualizationData")
            .bindCustomResourceClass(SCOPE_CLASS, u"LightweightOscilloscopeVisualizer");
    createOscilloscopeData(writer, DATA_CLASS, DATA, block.address(), block.size())
            .createCustomResource(SCOPE_CLASS, SCOPE);
}

OscilloscopeShaderTest::OscilloscopeShaderTest() : SkiaDrawing(GetParam(), SCOPE_WIDTH, SCOPE_HEIGHT) {
    RenderCommandWriter writer;
    createOscilloscope(writer, block);
    SkiaDrawing::run(writer);
}

void OscilloscopeShaderTest::paint(const ScopeFrames& frames, const OscilloscopePaint& paint) {
    // A new sweep each time: every frame is quantised afresh.
    ASSERT_TRUE(block.publish(frames.mode, static_cast<int32_t>(frames.samples.size()), 1, ++sequence,
                              frames.samples));
    SkiaDrawing::run(paintSaved(paint));
}

Rows OscilloscopeShaderTest::coverage() const {
    const std::vector<uint32_t> drawn = pixels();
    Rows rows;
    for (int y = 0; y < SCOPE_HEIGHT; ++y) {
        std::string row;
        for (int x = 0; x < SCOPE_WIDTH; ++x) {
            const uint32_t alpha = drawn[static_cast<size_t>(y) * SCOPE_WIDTH + x] >> 24;
            row += alpha == 255 ? '#' : alpha == 0 ? '.' : (alpha == 127 || alpha == 128) ? '+' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace harlix::testing
