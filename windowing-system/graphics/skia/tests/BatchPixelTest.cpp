// Rectangle batches and batched quads, in memory and on the GPU: the same
// pixels whether the canvas draws meshes or not.

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/skia/SkiaFixture.h"

namespace harlix::testing {
namespace {

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t GREEN = 0xFF00FF00;
constexpr uint32_t BLUE = 0xFF0000FF;
constexpr uint32_t CLEAR = 0;
constexpr std::array<float, 4> NONE = {0, 0, 0, 0};

// n copies of one rectangle: 31 are drawn one by one, 32 as a mesh.
RenderCommandWriter copiesOf(int n, float left, float top, float right, float bottom, uint32_t argb) {
    RenderCommandWriter writer;
    for (int i = 0; i < n; ++i) {
        writer.addFillRect(left, top, right, bottom, argb);
    }
    return writer;
}

TEST_P(SkiaPixelTest, ThirtyOneRectanglesAreTruncatedThirtyTwoCoverThePixelCentresInside) {
    // (0.9, 0.9, 3.9, 3.9): truncated it covers pixels 0 to 2; exact, the
    // pixel centres 1.5, 2.5 and 3.5 lie inside it.
    for (const auto& [count, first] : {std::pair{31, 0}, std::pair{32, 1}}) {
        clear();
        run(copiesOf(count, 0.9f, 0.9f, 3.9f, 3.9f, RED).fill());
        const std::vector<uint32_t> drawn = pixels();
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                const bool inside = x >= first && x < first + 3 && y >= first && y < first + 3;
                EXPECT_EQ(drawn[y * WIDTH + x], inside ? RED : CLEAR) << count << ": " << x << "," << y;
            }
        }
    }
}

// Draws red over the local rectangle (left, top, right, bottom).
using HalfPixelDrawing = void (*)(RenderCommandWriter&, std::array<float, 4>);

struct HalfPixelCase {
    const char* name;
    HalfPixelDrawing draw;
};

TEST_P(SkiaPixelTest, BatchesWithEdgesAtHalfPixelsCoverThePixelsTheGpuCovers) {
    // The GPU fills the pixels whose centres lie inside, taking those on the
    // left edge and on the lower one (it draws Skia's targets bottom up):
    // x from 1.5 to 4.5 covers columns 1 to 3, y from 0.5 to 2.5 rows 1 and
    // 2. The rule holds where the edges lie after the transform: scaled by 2
    // and moved by 0.25, the local rectangle below lands there.
    const std::array<HalfPixelCase, 4> cases = {
            {{"ThirtyTwoRectangles",
              [](RenderCommandWriter& w, std::array<float, 4> r) {
                  for (int i = 0; i < 32; ++i) {
                      w.addFillRect(r[0], r[1], r[2], r[3], RED);
                  }
                  w.newPath();
              }},
             {"Quad",
              [](RenderCommandWriter& w, std::array<float, 4> r) {
                  w.batchedCommands().byte(0).i32(1).i32(208);
                  w.batchQuad(1, r[0], r[1], r[2], r[3], NONE, NONE, RED, RED);
              }},
             {"QuadOfVerticesThatDiffer",
              [](RenderCommandWriter& w, std::array<float, 4> r) {
                  w.batchedCommands().byte(0).i32(1).i32(208);
                  w.batchVertex(1, r[0], r[1], NONE, NONE, RED, RED)
                          .batchVertex(1, r[2], r[1], NONE, NONE, RED, GREEN);
                  w.batchVertex(1, r[0], r[3], NONE, NONE, RED, BLUE)
                          .batchVertex(1, r[2], r[3], NONE, NONE, RED, RED);
              }},
             {"QuadOfColumnsFirst", [](RenderCommandWriter& w, std::array<float, 4> r) {
                  w.batchedCommands().byte(0).i32(1).i32(208);
                  w.batchVertex(1, r[0], r[1], NONE, NONE, RED, RED)
                          .batchVertex(1, r[0], r[3], NONE, NONE, RED, RED);
                  w.batchVertex(1, r[2], r[1], NONE, NONE, RED, RED)
                          .batchVertex(1, r[2], r[3], NONE, NONE, RED, RED);
              }}}};
    for (const HalfPixelCase& c : cases) {
        for (const bool transformed : {false, true}) {
            clear();
            RenderCommandWriter writer;
            writer.save();
            if (transformed) {
                writer.translate(0.25, 0.25).scale(2, 2);
                c.draw(writer, {0.625f, 0.125f, 2.125f, 1.125f});
            } else {
                c.draw(writer, {1.5f, 0.5f, 4.5f, 2.5f});
            }
            writer.restore();
            run(writer);
            const std::vector<uint32_t> drawn = pixels();
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 6; ++x) {
                    const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 2;
                    EXPECT_EQ(drawn[y * WIDTH + x], inside ? RED : CLEAR)
                            << c.name << (transformed ? " transformed" : "") << ": " << x << "," << y;
                }
            }
        }
    }
}

struct AdjustedRectangles {
    int count;
    float p;
    float q;
    uint32_t argb;
    uint32_t expected;
};

TEST_P(SkiaPixelTest, RectangleBatchesGoThroughTheColourAdjustmentOnBothPaths) {
    // (50, 250): black level 0.2 lifts 0 to 51 and keeps 255. (0, 50): midtones
    // 0.5 bends 128/255 to c - 0.5 c (1 - c) = 0.37696, 96 of 255.
    const std::array<AdjustedRectangles, 6> cases = {{{31, 50, 250, RED, 0xFFFF3333},
                                                      {32, 50, 250, RED, 0xFFFF3333},
                                                      {31, 0, 50, 0xFF808080, 0xFF606060},
                                                      {32, 0, 50, 0xFF808080, 0xFF606060},
                                                      {31, 50, 50, 0xFF808080, 0xFF808080},
                                                      {32, 50, 50, 0xFF808080, 0xFF808080}}};
    for (const AdjustedRectangles& c : cases) {
        clear();
        RenderCommandWriter writer;
        writer.setColorAdjustment(c.p, c.q);
        run(writer);
        run(copiesOf(c.count, 0, 0, 4, 4, c.argb).fill());
        EXPECT_EQ(pixel(2, 2), c.expected) << c.count << " at (" << c.p << ", " << c.q << ")";
    }
}

TEST_P(SkiaPixelTest, EveryRunOfALargeRectangleBatchIsDrawn) {
    // 16384 rectangles make one mesh; the 16385th is alone in the second.
    RenderCommandWriter writer;
    writer.addFillRect(4, 0, 8, 4, BLUE);
    for (int i = 1; i < 16384; ++i) {
        writer.addFillRect(100, 100, 101, 101, RED);
    }
    writer.addFillRect(0, 0, 4, 4, RED).fill();
    run(writer);
    EXPECT_EQ(pixel(5, 1), BLUE);
    EXPECT_EQ(pixel(1, 1), RED);
}

struct PixelCheck {
    int x;
    int y;
    uint32_t expected;
    // Per channel, where the coverage is not a whole number.
    int tolerance = 0;
};

struct BatchModeCase {
    const char* name;
    float mode;
    std::array<float, 4> box;
    std::array<float, 4> data1;
    std::array<float, 4> data5;
    uint32_t fill;
    std::vector<PixelCheck> checks;
};

void expectPixel(uint32_t drawn, const PixelCheck& check, const std::string& where) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int difference = static_cast<int>((drawn >> shift) & 0xFF) -
                               static_cast<int>((check.expected >> shift) & 0xFF);
        EXPECT_LE(std::abs(difference), check.tolerance)
                << where << " (" << check.x << "," << check.y << "): " << std::hex << drawn << " for "
                << check.expected;
    }
}

// Pixel centres lie at .5: the distances below are from (x + 0.5, y + 0.5).
const std::vector<BatchModeCase>& batchModeCases() {
    static const std::vector<BatchModeCase> cases = {
            // Centre (8, 8), radius 6, outline 2: (7.5, 7.5) is 0.71 from it
            // (fill), (12.5, 7.5) 4.53 (outline), (14.5, 7.5) 6.52 (outside).
            {"CircleWithOutline",
             0,
             {0, 0, 16, 16},
             {8, 8, 6, 2},
             NONE,
             GREEN,
             {{7, 7, GREEN}, {12, 7, RED}, {14, 7, CLEAR}, {0, 0, CLEAR}}},
            // Half-opaque red, unpremultiplied in the vertex, premultiplied in the image.
            {"PlainQuad", 1, {0, 0, 4, 4}, NONE, NONE, 0x80FF0000, {{1, 1, 0x80800000}, {5, 5, CLEAR}}},
            // From y = 10 to 20: rows 11 to 18 whole, rows 10 and 19 half.
            {"HorizontalBand",
             2,
             {0, 0, 4, 24},
             {10, 20, 0, 0},
             NONE,
             0xFE0000FF,
             {{1, 9, CLEAR},
              {1, 10, 0x7F00007F},
              {1, 11, 0xFE0000FE},
              {1, 18, 0xFE0000FE},
              {1, 19, 0x7F00007F},
              {1, 20, CLEAR}}},
            // From (2, 8) to (14, 8), 2 wide: 0.5 from it is inside, 2.5 outside.
            {"LineSegment",
             3,
             {0, 0, 24, 16},
             {2, 8, 14, 8},
             {2, 0, 0, 0},
             GREEN,
             {{8, 7, GREEN}, {8, 8, GREEN}, {8, 5, CLEAR}, {16, 7, CLEAR}}},
            // Radius 5, 4 thick, opened by a quarter turn: the lower half of the ring.
            {"RingArc",
             4,
             {0, 0, 16, 16},
             {8, 8, 5, 4},
             {1, 0, 0, 1},
             GREEN,
             {{8, 12, GREEN}, {8, 3, CLEAR}, {8, 8, CLEAR}}},
            // Radius 4, softness 0.5: (11.5, 7.5) is 3.536 from the centre,
            // smoothstep(0.482) = 0.473 of full alpha.
            {"SoftCircle",
             5,
             {0, 0, 16, 16},
             {8, 8, 4, 0.5f},
             NONE,
             GREEN,
             {{7, 7, GREEN}, {0, 0, CLEAR}, {11, 7, 0x79007900, 1}}},
            {"ModeOutsideZeroToFiveIsTransparent", 6, {0, 0, 4, 4}, NONE, NONE, GREEN, {{1, 1, CLEAR}}},
    };
    return cases;
}

TEST_P(SkiaPixelTest, BatchedQuadsDrawTheShapeOfTheirMode) {
    for (const BatchModeCase& c : batchModeCases()) {
        clear();
        RenderCommandWriter writer;
        writer.batchedCommands().byte(0).i32(1).i32(208);
        writer.batchQuad(c.mode, c.box[0], c.box[1], c.box[2], c.box[3], c.data1, c.data5, c.fill, RED);
        run(writer);
        const std::vector<uint32_t> drawn = pixels();
        for (const PixelCheck& check : c.checks) {
            expectPixel(drawn[check.y * WIDTH + check.x], check, c.name);
        }
    }
}

TEST_P(SkiaPixelTest, VerticesOfDifferentColoursBlendAcrossTheQuad) {
    // Red along the top edge, blue along the bottom one, 16 apart: both
    // triangles blend them by the height of the pixel centre.
    RenderCommandWriter writer;
    writer.batchedCommands().byte(0).i32(1).i32(208);
    writer.batchVertex(1, 0, 0, NONE, NONE, RED, RED).batchVertex(1, 16, 0, NONE, NONE, RED, RED);
    writer.batchVertex(1, 0, 16, NONE, NONE, BLUE, BLUE).batchVertex(1, 16, 16, NONE, NONE, BLUE, BLUE);
    run(writer);
    const std::vector<uint32_t> drawn = pixels();
    for (int y = 0; y < 16; ++y) {
        for (int x : {0, 7, 15}) {
            const double t = (y + 0.5) / 16;
            const uint32_t got = drawn[y * WIDTH + x];
            EXPECT_EQ(got >> 24, 0xFFu) << x << "," << y;
            EXPECT_NEAR((got >> 16) & 0xFF, 255 * (1 - t), 1) << x << "," << y;
            EXPECT_NEAR(got & 0xFF, 255 * t, 1) << x << "," << y;
        }
    }
}

struct AdjustedQuad {
    float p;
    float q;
    uint32_t fill;
    uint32_t stroke;
    uint32_t expectedFill;
    uint32_t expectedStroke;
};

TEST_P(SkiaPixelTest, BatchedQuadColoursGoThroughTheColourAdjustment) {
    // The circle of the mode table: fill at (7, 7), outline at (12, 7).
    const std::array<AdjustedQuad, 2> cases = {{{50, 250, 0xFF000000, 0xFFFFFFFF, 0xFF333333, 0xFFFFFFFF},
                                                {0, 50, 0xFF808080, 0xFF000000, 0xFF606060, 0xFF000000}}};
    for (const AdjustedQuad& c : cases) {
        clear();
        RenderCommandWriter writer;
        writer.setColorAdjustment(c.p, c.q).batchedCommands().byte(0).i32(1).i32(208);
        writer.batchQuad(0, 0, 0, 16, 16, {8, 8, 6, 2}, NONE, c.fill, c.stroke);
        run(writer);
        EXPECT_EQ(pixel(7, 7), c.expectedFill) << c.p << ", " << c.q;
        EXPECT_EQ(pixel(12, 7), c.expectedStroke) << c.p << ", " << c.q;
    }
}

}  // namespace
}  // namespace harlix::testing
