// Strokes whose outline reaches farther from the origin than floats hold to
// Skia's precision, worked at a coarser resolution, and drawn at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graphics/skia/SkiaFixture.h"
#include "process/DoneInChild.h"
#include "windowing-system/graphics/skia/SkiaGraphicsOutput.h"
#include "windowing-system/graphics/skia/StrokeWithinFloatPrecision.h"

namespace harlix::testing {
namespace {

using graphics::coarserStrokeResolution;

constexpr uint32_t RED = 0xFFFF0000;
constexpr std::optional<float> AS_IT_IS = std::nullopt;
// Floats hold a quarter of a unit to two of their steps out to 2^20 units at
// resolution 1.
constexpr double HELD_AT_ONE = 1048576;

struct ResolutionCase {
    const char* name;
    // A line along x at y = 0, from `from` to `from` + 10.
    double from;
    float width;
    SkPaint::Join join;
    bool antiAlias;
    SkMatrix transform;
    std::optional<float> expected;
};

const ResolutionCase RESOLUTIONS[] = {
        {"NearTheOrigin", 1000, 2, SkPaint::kBevel_Join, true, SkMatrix::I(), AS_IT_IS},
        {"TenMillionUnitsOut", 1e7, 2, SkPaint::kBevel_Join, true, SkMatrix::I(),
         HELD_AT_ONE / (1e7 + 10 + 1)},
        {"AHundredThousandUnitsOut", 1e5, 2, SkPaint::kBevel_Join, true, SkMatrix::I(), AS_IT_IS},
        {"MillionsOfUnitsWide", 0, 4e6, SkPaint::kBevel_Join, true, SkMatrix::I(), HELD_AT_ONE / (10 + 2e6)},
        // A miter join reaches as far as the miter limit, 4 here, times half the width.
        {"MillionsOfUnitsWideWithMiterJoins", 0, 4e6, SkPaint::kMiter_Join, true, SkMatrix::I(),
         HELD_AT_ONE / (10 + 8e6)},
        // Scaled up a hundred times, a hundred thousand units out need a finer resolution than floats
        // hold.
        {"ScaledUpFarOut", 1e5, 2, SkPaint::kBevel_Join, true, SkMatrix::Scale(100, 100),
         HELD_AT_ONE / (1e5 + 10 + 1)},
        {"ScaledDownFarOut", 1e5, 2, SkPaint::kBevel_Join, true, SkMatrix::Scale(0.5, 0.5), AS_IT_IS},
        {"AHairline", 1e7, 0, SkPaint::kBevel_Join, true, SkMatrix::I(), AS_IT_IS},
        {"ThinnerThanAPixelAntiAliased", 1e7, 0.5, SkPaint::kBevel_Join, true, SkMatrix::I(), AS_IT_IS},
        {"ThinnerThanAPixelAliased", 1e7, 0.5, SkPaint::kBevel_Join, false, SkMatrix::I(),
         HELD_AT_ONE / (1e7 + 10 + 0.25)},
};

class StrokeResolutionTest : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(StrokeResolutionTest, IsCoarserOnlyWhereFloatsCannotHoldTheTransforms) {
    const ResolutionCase& c = GetParam();
    SkPaint paint;
    paint.setStroke(true);
    paint.setStrokeWidth(c.width);
    paint.setStrokeJoin(c.join);
    paint.setStrokeMiter(4);
    paint.setAntiAlias(c.antiAlias);
    const SkPath line = SkPath::Line({static_cast<float>(c.from), 0}, {static_cast<float>(c.from + 10), 0});
    const std::optional<float> resolution = coarserStrokeResolution(line, paint, c.transform);
    ASSERT_EQ(resolution.has_value(), c.expected.has_value());
    if (c.expected) {
        EXPECT_FLOAT_EQ(*resolution, *c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Strokes, StrokeResolutionTest, ::testing::ValuesIn(RESOLUTIONS),
                         [](const auto& info) { return std::string(info.param.name); });

class StrokeOutputTest : public SkiaRasterTest {
protected:
    std::vector<std::string> rows() const {
        std::vector<std::string> rows;
        for (int y = 0; y < HEIGHT; ++y) {
            std::string row;
            for (int x = 0; x < WIDTH; ++x) {
                row += pixel(x, y) == RED ? '#' : pixel(x, y) == 0 ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
};

// A line 8 units wide along row 12, made as far out as the row says and
// brought back by a translation: it covers rows 8 to 15 whole, and no more,
// whether Skia outlines it as it is or at the coarser resolution.
class FarLineTest : public StrokeOutputTest, public ::testing::WithParamInterface<double> {};

TEST_P(FarLineTest, CoversTheRowsItCoversAtTheOrigin) {
    const double out = GetParam();
    output().doSetColor({1, 0, 0, 1});
    output().translate(-out, -out);
    output().moveTo(out - 100, out + 12);
    output().lineTo(out + 100, out + 12);
    output().setLineWidth(8);
    output().stroke();

    std::vector<std::string> expected(HEIGHT, std::string(WIDTH, '.'));
    for (int y = 8; y < 16; ++y) {
        expected[static_cast<size_t>(y)] = std::string(WIDTH, '#');
    }
    EXPECT_EQ(rows(), expected);
}

INSTANTIATE_TEST_SUITE_P(Places, FarLineTest, ::testing::Values(0.0, 1e6, 1e7), [](const auto& info) {
    return info.param == 0 ? "AtTheOrigin" : info.param == 1e6 ? "AMillionUnitsOut" : "TenMillionUnitsOut";
});

// Curves from the target to two million units away and back, one of them
// turning back on itself, stroked with a line 5.57 million units wide: Skia's
// stroker halved them into some 74,000 pieces, 20 ms a stroke. The line
// covers the target.
TEST_F(StrokeOutputTest, CurvesOfALineMillionsOfUnitsWideAreDrawnAtOnce) {
    expectDoneInChild(2, [this] {
        output().doSetColor({1, 0, 0, 1});
        output().moveTo(0, 0);
        output().curveTo(-1.5e6, -1.5e6, -1.97e6, -1.97e6, -1.97e6, -1.97e6);
        output().curveTo(-1e6, 0, 0, 0, 0, 0);
        output().curveTo(-1.5e6, -1.5e6, -1.97e6, -1.97e6, -1.97e6, -1.97e6);
        output().curveTo(-1e6, -1e6, -1e6, -1e6, 0, 0);
        output().setLineWidth(5.57e6);
        for (int i = 0; i < 1000; ++i) {
            output().strokePreserve();
        }
        return pixels() == std::vector<uint32_t>(WIDTH * HEIGHT, RED);
    });
}

}  // namespace
}  // namespace harlix::testing
