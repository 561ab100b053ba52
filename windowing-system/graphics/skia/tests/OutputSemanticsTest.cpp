// The drawing state of the Skia output: path, paint and the tables that map
// cairo's values onto Skia's.

#include <skia/core/SkRRect.h>

#include <string>

#include "graphics/skia/SkiaFixture.h"
#include "process/DoneInChild.h"
#include "windowing-system/graphics/skia/SkiaGraphicsOutput.h"

namespace harlix::testing {
namespace {

constexpr double PI = 3.141592653589793;

class OutputSemanticsTest : public SkiaRasterTest {
protected:
    graphics::SkiaStateStack::State& state() { return output().getStateStack().top(); }
    SkPath path() { return state().path.snapshot(); }
};

TEST_F(OutputSemanticsTest, PathPointsFollowATranslation) {
    output().moveTo(0, 0);
    output().translate(10, 0);
    output().lineTo(0, 0);
    const SkPath p = path();
    ASSERT_EQ(p.countPoints(), 2);
    EXPECT_EQ(p.getPoint(0), SkPoint::Make(10, 0));
    EXPECT_EQ(p.getPoint(1), SkPoint::Make(0, 0));
}

TEST_F(OutputSemanticsTest, LineToOnAnEmptyPathStartsThere) {
    output().lineTo(3, 2);
    const SkPath p = path();
    ASSERT_EQ(p.countPoints(), 2);
    EXPECT_EQ(p.getPoint(0), SkPoint::Make(3, 2));
    EXPECT_EQ(p.getPoint(1), SkPoint::Make(3, 2));
}

TEST_F(OutputSemanticsTest, EveryWayOfEmptyingThePathResetsTheFillRule) {
    for (auto empty : {&graphics::SkiaGraphicsOutput::newPath, &graphics::SkiaGraphicsOutput::fill,
                       &graphics::SkiaGraphicsOutput::stroke, &graphics::SkiaGraphicsOutput::clip}) {
        output().setFillRule(1);
        output().rectangle(0, 0, 1, 1);
        ASSERT_EQ(state().path.fillType(), SkPathFillType::kEvenOdd);
        (output().*empty)();
        EXPECT_EQ(state().path.fillType(), SkPathFillType::kWinding);
    }
}

TEST_F(OutputSemanticsTest, RestoreBringsBackThePathWithItsFillRule) {
    output().setFillRule(1);
    output().moveTo(1, 1);
    output().save();
    output().newPath();
    output().restore();
    EXPECT_EQ(state().path.fillType(), SkPathFillType::kEvenOdd);
    EXPECT_EQ(path().countPoints(), 1);
}

TEST_F(OutputSemanticsTest, OperatorTable) {
    struct Case {
        unsigned op;
        SkBlendMode mode;
    };
    const Case cases[] = {
            {0, SkBlendMode::kClear},     {1, SkBlendMode::kSrc},         {2, SkBlendMode::kSrcOver},
            {11, SkBlendMode::kXor},      {12, SkBlendMode::kPlus},       {13, SkBlendMode::kSaturation},
            {14, SkBlendMode::kMultiply}, {26, SkBlendMode::kSaturation}, {28, SkBlendMode::kLuminosity}};
    for (const Case& c : cases) {
        output().setOperator(c.op);
        EXPECT_EQ(state().paint.asBlendMode(), c.mode) << c.op;
    }
    output().setOperator(29);
    EXPECT_EQ(state().paint.asBlendMode(), SkBlendMode::kLuminosity);
}

TEST_F(OutputSemanticsTest, OnlyAntiAliasModeOneSwitchesItOff) {
    for (unsigned mode = 0; mode <= 6; ++mode) {
        output().setAntiAliasMode(mode);
        EXPECT_EQ(state().paint.isAntiAlias(), mode != 1) << mode;
    }
}

TEST_F(OutputSemanticsTest, DashesSkiaRefusesLeaveLinesSolid) {
    struct Case {
        std::vector<double> dashes;
        bool dashed;
    };
    const Case cases[] = {
            {{4, 2}, true}, {{4, 2, 1}, false}, {{4}, false}, {{4, -2}, false}, {{0, 0}, false}};
    for (const Case& c : cases) {
        output().setDash(c.dashes.data(), static_cast<int>(c.dashes.size()), 3);
        EXPECT_EQ(state().paint.getPathEffect() != nullptr, c.dashed) << c.dashes.size();
    }
}

// Curves from the target to two million pixels away and back, stroked with
// a line 5.57 million pixels wide whose dashes have round caps. Each of the
// 16,384 dashes that the target's pixels allowed crossed every row, and Skia
// drew each round end in dozens of pieces of curve: 0.17 s a stroke. The
// line covers the target.
class WideDashesTest : public ::testing::Test, protected SkiaDrawing {
protected:
    static constexpr int SIDE = 128;

    WideDashesTest() : SkiaDrawing(PixelPath::MEMORY, SIDE, SIDE) {}
};

TEST_F(WideDashesTest, WithRoundCapsAreDrawnAtOnce) {
    expectDoneInChild(2, [this] {
        output().doSetColor({1, 0, 0, 1});
        output().rotate(PI);
        output().setLineCap(1);
        const double dashes[] = {51.49, 17.16};
        output().setDash(dashes, 2, 0);
        output().moveTo(0, 0.3);
        output().curveTo(0, 0.3, -1e6, -1e6, -1e6, -1e6);
        output().curveTo(-1.5e6, -1.5e6, -1.97e6, -1.97e6, -1.97e6, -1.97e6);
        output().curveTo(-1e6, -1e6, -1e6, -1e6, 0, 0);
        output().setLineWidth(5.57e6);
        for (int i = 0; i < 50; ++i) {
            output().strokePreserve();
        }
        return pixels() == std::vector<uint32_t>(SIDE * SIDE, 0xFFFF0000);
    });
}

// A path of no length, stroked 2^33 units wide and dashed with dashes of no
// length and gaps of 2^-31. The stroke is outlined at a coarser resolution
// (see StrokeWithinFloatPrecision.h), and there Skia's dasher laid a million
// dashes on it, a tenth of a second a stroke. It has nothing to dash, and
// with butt caps it draws nothing, as it does without dashes.
TEST_F(OutputSemanticsTest, DashesOnAPathOfNoLengthAreDrawnAtOnce) {
    expectDoneInChild(2, [this] {
        output().doSetColor({1, 0, 0, 1});
        output().setLineWidth(8589934592);
        const double dashes[] = {0, 4.656612873077393e-10};
        output().setDash(dashes, 2, 0);
        output().moveTo(0, 0);
        output().lineTo(0, 0);
        for (int i = 0; i < 50; ++i) {
            output().strokePreserve();
        }
        return pixels() == std::vector<uint32_t>(WIDTH * HEIGHT, 0);
    });
}

// A transform that stretches one way 10^12 times as much as the other, which
// floats cannot invert: Skia's dasher and stroker worked the dashes of curves
// reaching 5e8 units at a resolution near 10^6, over a minute a stroke. It
// draws nothing, as under a transform without an inverse.
TEST_F(OutputSemanticsTest, DashesUnderATransformFloatsCannotInvertAreDrawnAtOnce) {
    expectDoneInChild(2, [this] {
        output().doSetColor({1, 0, 0, 1});
        output().translate(4, 2);
        output().rotate(0.3);
        output().scale(1e-6, 1e6);
        output().rotate(PI);
        const double dashes[] = {5149, 1716};
        output().setDash(dashes, 2, 0);
        output().moveTo(0, 0);
        output().curveTo(1e8, 3e8, 5e8, -2e8, 4e8, 1);
        output().curveTo(-3e8, 5e8, -5e8, 0, 2e8, -4e8);
        output().curveTo(1e8, 1e8, -5e8, -5e8, 0, 0);
        output().setLineWidth(2);
        output().stroke();
        return pixels() == std::vector<uint32_t>(WIDTH * HEIGHT, 0);
    });
}

TEST_F(OutputSemanticsTest, RoundedRectangleRadiusIsClampedToHalfTheShorterSide) {
    output().roundedRectangle(0, 0, 10, 20, 100, 1 | 8);
    SkRRect rounded;
    ASSERT_TRUE(path().isRRect(&rounded));
    EXPECT_EQ(rounded.radii(SkRRect::kUpperLeft_Corner), SkVector::Make(5, 5));
    EXPECT_EQ(rounded.radii(SkRRect::kUpperRight_Corner), SkVector::Make(0, 0));
    EXPECT_EQ(rounded.radii(SkRRect::kLowerRight_Corner), SkVector::Make(5, 5));
}

TEST_F(OutputSemanticsTest, RoundedRectangleWithoutCornersOrRadiusIsPlain) {
    for (auto [radius, corners] : {std::pair{0.0, 15}, std::pair{3.0, 0}}) {
        output().newPath();
        output().roundedRectangle(0, 0, 10, 20, radius, corners);
        EXPECT_TRUE(path().isRect(nullptr)) << radius << "," << corners;
    }
}

TEST_F(OutputSemanticsTest, ArcsOfAFullTurnOrMoreAreClosedCirclesOfTheirOwn) {
    for (double sweep : {2 * PI, 3 * PI, -2 * PI}) {
        output().newPath();
        output().moveTo(100, 100);
        output().lineTo(100, 101);
        output().arc(0, 0, 5, 1, 1 + sweep);
        const SkPath p = path();
        EXPECT_EQ(p.getBounds(), SkRect::MakeLTRB(-5, -5, 100, 101)) << sweep;
        EXPECT_EQ(p.countPoints(), 2 + 9) << "the line, then a move and four conics";
        EXPECT_TRUE(p.isLastContourClosed()) << sweep;
    }
}

// An arc of radius 10 about (0, 0) on an empty path, and the bounds of what
// it adds. Where the sweep comes out as a whole number of turns Skia draws no
// arc, only the point where it ends.
struct ArcCase {
    const char* name;
    bool negative;
    double angle1;
    double angle2;
    SkRect bounds;
};

class ArcTest : public OutputSemanticsTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(ArcTest, SweepsFromTheFirstAngleToTheSecond) {
    const ArcCase& c = GetParam();
    (output().*(c.negative ? &graphics::SkiaGraphicsOutput::arcNegative
                           : &graphics::SkiaGraphicsOutput::arc))(0, 0, 10, c.angle1, c.angle2);
    const SkRect bounds = path().getBounds();
    EXPECT_NEAR(bounds.left(), c.bounds.left(), 1e-4);
    EXPECT_NEAR(bounds.top(), c.bounds.top(), 1e-4);
    EXPECT_NEAR(bounds.right(), c.bounds.right(), 1e-4);
    EXPECT_NEAR(bounds.bottom(), c.bounds.bottom(), 1e-4);
}

// Just short of a full turn back: nearly the whole circle is swept.
constexpr double TURN_SHORT = 2 * PI - 1e-6;
const SkRect WHOLE_CIRCLE = SkRect::MakeLTRB(-10, -10, 10, 10);
// Where an angle of a turn's sweep ends: cos 1 and sin 1 of 10.
const SkRect AT_ONE_RADIAN = SkRect::MakeXYWH(5.403023f, 8.414710f, 0, 0);

INSTANTIATE_TEST_SUITE_P(
        Arcs, ArcTest,
        ::testing::Values(ArcCase{"QuarterClockwise", false, 0, PI / 2, SkRect::MakeLTRB(0, 0, 10, 10)},
                          ArcCase{"ThreeQuartersClockwise", false, PI / 2, 0, WHOLE_CIRCLE},
                          ArcCase{"QuarterBack", true, PI / 2, 0, SkRect::MakeLTRB(0, 0, 10, 10)},
                          ArcCase{"ThreeQuartersBack", true, 0, PI / 2, WHOLE_CIRCLE},
                          ArcCase{"EqualAnglesSweepNothing", false, 1, 1, AT_ONE_RADIAN},
                          ArcCase{"EqualAnglesBackSweepNothing", true, 1, 1, AT_ONE_RADIAN},
                          ArcCase{"BackFromJustShortOfATurn", true, TURN_SHORT, 0, WHOLE_CIRCLE},
                          ArcCase{"BackFromAQuarter", true, PI / 2, PI / 2 - TURN_SHORT, WHOLE_CIRCLE},
                          ArcCase{"BackFromAHalf", true, PI, PI - TURN_SHORT, WHOLE_CIRCLE}),
        [](const ::testing::TestParamInfo<ArcCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harlix::testing
