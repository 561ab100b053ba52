// Gradients and mesh patterns as the source of the Skia output, and command
// data the output reads past.

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/skia/SkiaFixture.h"
#include "windowing-system/graphics/skia/SkiaPatterns.h"

namespace harlix::testing {
namespace {

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t BLUE = 0xFF0000FF;
constexpr int32_t PATTERN = 7;

using PatternTest = SkiaRasterTest;

uint32_t channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

TEST_F(PatternTest, GradientStopsTakeTheColourAdjustmentWhenAdded) {
    // Midtones 0.5 (operand 0): c = 128/255 becomes c - 0.5 c (1 - c) = 0.37696, 96.1 of 255.
    RenderCommandWriter writer;
    writer.setColorAdjustment(0, 50).createLinearGradient(PATTERN, 0, 0, 4, 0);
    writer.addColorStop(PATTERN, 0, 0xFF808080).addColorStop(PATTERN, 1, 0xFF808080);
    writer.setColorPattern(PATTERN).paint();
    run(writer);
    for (int shift : {0, 8, 16}) {
        EXPECT_LE(std::abs(static_cast<int>(channel(pixel(2, 2), shift)) - 96), 1) << shift;
    }
}

// Writes the creation of a gradient of one kind over the 4 x 4 pixels at the origin.
using GradientCreation = void (*)(RenderCommandWriter&);

class GradientKindTest : public ::testing::TestWithParam<GradientCreation>, protected SkiaDrawing {
protected:
    GradientKindTest() : SkiaDrawing(PixelPath::MEMORY) {}
};

TEST_P(GradientKindTest, StopAddedAfterItsOutputWentTakesTheOutputsLastAdjustment) {
    // Midtones 0.5 on the output that makes the gradient; the output made
    // after it is gone has none, and must not lend its adjustment.
    constexpr int32_t NEXT_OUT = 6;
    RenderCommandWriter writer;
    writer.setColorAdjustment(0, 50);
    GetParam()(writer);
    writer.deleteResource(OUT).createGraphicsOutput(IMAGE, NEXT_OUT).setGraphicsOutput(NEXT_OUT);
    writer.addColorStop(PATTERN, 0, 0xFF808080).addColorStop(PATTERN, 1, 0xFF808080);
    writer.setColorPattern(PATTERN).paint();
    run(writer);
    for (int shift : {0, 8, 16}) {
        EXPECT_LE(std::abs(static_cast<int>(channel(pixel(2, 2), shift)) - 96), 1) << shift;
    }
}

TEST_P(GradientKindTest, StopAddedAfterTheGradientWasUsedShowsAtItsNextUse) {
    // One red stop paints red everywhere; with a blue stop at 1 added, the
    // gradient ends blue, and beyond its end (x = 4 or radius 4) it stays blue.
    RenderCommandWriter first;
    GetParam()(first);
    first.addColorStop(PATTERN, 0, RED).setColorPattern(PATTERN).paint();
    run(first);
    ASSERT_EQ(pixel(12, 12), RED);
    RenderCommandWriter second;
    second.addColorStop(PATTERN, 1, BLUE).setColorPattern(PATTERN).paint();
    run(second);
    EXPECT_EQ(pixel(12, 12), BLUE);
}

INSTANTIATE_TEST_SUITE_P(
        Kinds, GradientKindTest,
        ::testing::Values([](RenderCommandWriter& w) { w.createLinearGradient(PATTERN, 0, 0, 4, 0); },
                          [](RenderCommandWriter& w) { w.createRadialGradient(PATTERN, 2, 2, 0, 2, 2, 4); }));

TEST_F(PatternTest, LinearGradientClampsBeyondItsEnds) {
    RenderCommandWriter writer;
    writer.createLinearGradient(PATTERN, 1, 0, 3, 0)
            .addColorStop(PATTERN, 0, RED)
            .addColorStop(PATTERN, 1, BLUE);
    writer.setColorPattern(PATTERN).paint();
    run(writer);
    EXPECT_EQ(pixel(0, 0), RED);
    EXPECT_EQ(pixel(3, 3), BLUE);
}

TEST_F(PatternTest, MeshPatternFillsItsPatchAndStrokesInWhite) {
    RenderCommandWriter writer;
    writer.setAntiAliasMode(1).createMeshPattern(PATTERN).beginPatch(PATTERN).meshMoveTo(PATTERN, 0, 0);
    writer.meshLineTo(PATTERN, 2, 0).meshLineTo(PATTERN, 2, 4).meshLineTo(PATTERN, 0, 4);
    for (int corner = 0; corner < 4; ++corner) {
        writer.setCornerColor(PATTERN, corner, RED);
    }
    writer.endPatch(PATTERN).setColorPattern(PATTERN).rectangle(0, 0, 4, 4).fill();
    writer.setLineWidth(2).moveTo(3, 0).lineTo(3, 4).stroke();
    run(writer);
    EXPECT_EQ(pixel(0, 1), RED);
    EXPECT_EQ(pixel(1, 2), RED);
    EXPECT_EQ(pixel(3, 1), 0xFFFFFFFFu) << "stroke in the opaque white of a pattern without shader";
}

// A patch from (0, 0) of straight sides through the first `sides` of (16, 0),
// (16, 16), (0, 16) and (0, 0), corners 0 to 2 red, green and blue; a fourth
// corner left unset takes their average when fewer than four sides are given.
// `extra` writes more to the patch before it ends.
struct MeshPatchExtra {
    const char* name;
    int sides;
    void (*extra)(RenderCommandWriter&);
};

RenderCommandWriter meshPatchOf(int sides, void (*extra)(RenderCommandWriter&)) {
    constexpr std::array<std::array<double, 2>, 4> ENDS = {{{16, 0}, {16, 16}, {0, 16}, {0, 0}}};
    RenderCommandWriter writer;
    writer.createMeshPattern(PATTERN).beginPatch(PATTERN).meshMoveTo(PATTERN, 0, 0);
    for (int side = 0; side < sides; ++side) {
        writer.meshLineTo(PATTERN, ENDS[side][0], ENDS[side][1]);
    }
    writer.setCornerColor(PATTERN, 0, RED)
            .setCornerColor(PATTERN, 1, 0xFF00FF00)
            .setCornerColor(PATTERN, 2, BLUE);
    if (extra != nullptr) {
        extra(writer);
    }
    writer.endPatch(PATTERN).setColorPattern(PATTERN).rectangle(0, 0, 24, 24).fill();
    return writer;
}

TEST_F(PatternTest, AFifthSideOrAFifthCornerLeavesThePatchAsItWas) {
    const std::array<MeshPatchExtra, 3> cases = {
            {{"FifthStraightSide", 4, [](RenderCommandWriter& w) { w.meshLineTo(PATTERN, 20, 20); }},
             {"FifthCurvedSide", 4,
              [](RenderCommandWriter& w) { w.meshCurveTo(PATTERN, 4, 4, 8, 8, 20, 20); }},
             {"FifthCorner", 3, [](RenderCommandWriter& w) { w.setCornerColor(PATTERN, 4, 0xFFFFFFFF); }}}};
    for (const MeshPatchExtra& c : cases) {
        clear();
        run(meshPatchOf(c.sides, nullptr));
        const std::vector<uint32_t> patch = pixels();
        ASSERT_NE(patch[0], 0u) << c.name << ": the patch is drawn";
        clear();
        run(meshPatchOf(c.sides, c.extra));
        EXPECT_EQ(pixels(), patch) << c.name;
    }
}

// A patch of straight sides through the first `lines` of (2, 0), (2, 4),
// (0, 4) and (0, 0) from (0, 0), with the listed corners set.
struct EndPatchCase {
    const char* name;
    int lines;
    std::vector<int> setCorners;
    SkColor fourthCorner;
};

class EndPatchTest : public ::testing::TestWithParam<EndPatchCase> {};

constexpr SkColor CORNER_COLOURS[4] = {SK_ColorRED, SK_ColorGREEN, SK_ColorBLUE, SK_ColorWHITE};
// Red, green and blue averaged per channel: 255 / 3 = 85 each.
constexpr SkColor GREY_85 = 0xFF555555;

TEST_P(EndPatchTest, KeepsSetCornersAndAveragesOnlyAFourthThatWasNeverSet) {
    const EndPatchCase& c = GetParam();
    base::core::SmartPtr<graphics::SkiaMeshPattern> mesh(new graphics::SkiaMeshPattern());
    // Set on the patch before: beginPatch forgets it.
    mesh->setCornerColor(3, SK_ColorYELLOW);
    mesh->beginPatch();
    mesh->moveTo({0, 0});
    const SkPoint ends[4] = {{2, 0}, {2, 4}, {0, 4}, {0, 0}};
    for (int side = 0; side < c.lines; ++side) {
        mesh->lineTo(ends[side]);
    }
    for (int corner : c.setCorners) {
        mesh->setCornerColor(corner, CORNER_COLOURS[corner]);
    }
    mesh->endPatch();
    const std::array<SkColor, 4> expected = {SK_ColorRED, SK_ColorGREEN, SK_ColorBLUE, c.fourthCorner};
    EXPECT_EQ(mesh->getCornerColors(), expected);
}

INSTANTIATE_TEST_SUITE_P(
        Patches, EndPatchTest,
        ::testing::Values(
                EndPatchCase{"QuadrilateralKeepsItsSetFourthCorner", 3, {0, 1, 2, 3}, SK_ColorWHITE},
                EndPatchCase{"QuadrilateralAveragesAnUnsetFourthCorner", 3, {0, 1, 2}, GREY_85},
                EndPatchCase{"TriangleAveragesAnUnsetFourthCorner", 2, {0, 1, 2}, GREY_85},
                EndPatchCase{"TriangleKeepsASetFourthCorner", 2, {0, 1, 2, 3}, SK_ColorWHITE},
                EndPatchCase{"FourSidesLeaveTheFourthCornerAlone", 4, {0, 1, 2}, SK_ColorBLACK}),
        [](const ::testing::TestParamInfo<EndPatchCase>& info) { return std::string(info.param.name); });

TEST_F(PatternTest, WaveformDataIsReadPastSoThatTheNextCommandRuns) {
    RenderCommandWriter writer;
    writer.paintWaveform(0, 0, 3, 4, 2).boolean(false);
    writer.boolean(true).i32(static_cast<int32_t>(RED)).byte(1).byte(2).byte(3).byte(4);
    writer.boolean(false);
    writer.boolean(true).i32(static_cast<int32_t>(RED)).byte(5).byte(6).byte(7).byte(8);
    writer.setExactColor(RED).paint();
    run(writer);
    EXPECT_EQ(pixel(1, 1), RED);
}

}  // namespace
}  // namespace harlix::testing
