// The oscilloscope drawn by the Cairo executor: the rows of each column's
// rectangle, the fill towards the reference level, the choice of frames shown,
// incremental quantisation within a sweep, and what draws nothing.

#include <cmath>
#include <vector>

#include "CairoVisualiserFixture.h"
#include "audio-engine/EngineBlocks.h"
#include "memory/HeapInUse.h"

namespace harlix::testing {
namespace {

using Map = std::vector<std::string>;
using Samples = std::vector<ScopeSample>;

constexpr uint32_t GREEN = 0xFF00FF00;

class OscilloscopeTest : public CairoVisualiserTest {
protected:
    explicit OscilloscopeTest(int width = 4, int height = 20)
        : CairoVisualiserTest(u"LightweightOscilloscopeVisualizationData",
                              u"LightweightOscilloscopeVisualizer", width, height) {
        RenderCommandWriter writer;
        createOscilloscopeData(writer, DATA_CLASS, DATA, block.address(), block.size());
        run(writer);
    }

    // The readout takes the block at the start of the next stream.
    void publish(const Samples& samples, int32_t frames, int32_t channels = 1, int32_t sequence = 0,
                 bool mode = false) {
        ASSERT_TRUE(block.publish(mode, frames, channels, sequence, samples));
    }
    void paint(OscilloscopePaint paint) {
        paint.output = OUT;
        paint.data = DATA;
        runSaved([&](RenderCommandWriter& w) { paintOscilloscope(w, VISUALISER, paint); });
    }

    // Column 0 is `colour` from firstRow to lastRow, black elsewhere.
    void expectFirstColumn(uint32_t colour, int firstRow, int lastRow) {
        for (int y = 0; y < height; ++y) {
            EXPECT_EQ(pixel(0, y), y >= firstRow && y <= lastRow ? colour : BLACK) << "row " << y;
        }
    }

    // A plot from row 2 to row 18 of the values -1 to 1, traced in white.
    static OscilloscopePaint tracePlot() {
        return {.width = 4,
                .height = 20,
                .strokeWidth = 1,
                .topMargin = 2,
                .bottomMargin = 2,
                .strokeColor = WHITE,
                .rangeMin = -1,
                .rangeMax = 1};
    }

    OscilloscopeBlock block{64};
};

// Values to rows: -1 is quantised to 0 and lies on row 18, 1 to 65535 on row
// 2; 0.5 to 49151 on row 6.00006, 0 to 32767 on row 10.0001, -0.5 to 16383 on
// row 14.00006. A trace thinner than the stroke grows to the stroke's width
// around its middle, and each column reaches to its neighbour's.
TEST_F(OscilloscopeTest, TracesEachColumnFromItsMaximumToItsMinimum) {
    publish({{-0.5f, 0.5f}, {0, 0}, {0.5f, 0.5f}, {-1, 1}}, 4);
    paint(tracePlot());
    EXPECT_EQ(map(WHITE),
              (Map{"....", "....", "...#", "...#", "...#", "..##", "#.##", "#.##", "#.##", "##.#",
                   "#..#", "#..#", "#..#", "#..#", "...#", "...#", "...#", "...#", "....", "...."}));
}

// Without a stroke the fill reaches from the trace to a row either side of
// the reference level 0 (row 10.0001). Columns outside the range by the
// quantised comparison (all but the last here) grow only to 0.33 of the
// stroke width.
TEST_F(OscilloscopeTest, FillsTowardsTheReferenceLevelWithoutAStroke) {
    publish({{-0.5f, 0.5f}, {0, 0}, {0.5f, 0.5f}, {-1, 1}}, 4);
    OscilloscopePaint plot = tracePlot();
    plot.strokeColor = 0x00FFFFFF;
    plot.fillColor = GREEN;
    plot.yfill = 0;
    paint(plot);
    EXPECT_EQ(map(GREEN),
              (Map{"....", "....", "...#", "...#", "...#", "..##", "#.##", "#.##", "#.##", "####",
                   "####", "#..#", "#..#", "#..#", "...#", "...#", "...#", "...#", "....", "...."}));
}

struct ReferenceCase {
    const char* name;
    double yfill;
    int firstRow;
    int lastRow;
};

class ReferenceLevelTest : public OscilloscopeTest, public ::testing::WithParamInterface<ReferenceCase> {};

// A flat trace at 0 (9.505 to 10.495: 0.33 of a stroke of 3) filled to a row
// either side of the reference level; a level beyond the range lies on the
// plot's edge.
TEST_P(ReferenceLevelTest, FillsFromTheTraceToTheReferenceLevel) {
    publish({{0, 0}}, 1);
    OscilloscopePaint plot = tracePlot();
    plot.width = 1;
    plot.strokeWidth = 3;
    plot.strokeColor = 0;
    plot.fillColor = GREEN;
    plot.yfill = GetParam().yfill;
    paint(plot);
    expectFirstColumn(GREEN, GetParam().firstRow, GetParam().lastRow);
}

INSTANTIATE_TEST_SUITE_P(Levels, ReferenceLevelTest,
                         ::testing::Values(ReferenceCase{"inside", 0, 9, 10},
                                           ReferenceCase{"aboveTheRange", 5, 1, 9},
                                           ReferenceCase{"belowTheRange", -5, 9, 18}),
                         [](const auto& info) { return info.param.name; });

class UnstrokedWidthTest : public OscilloscopeTest, public ::testing::WithParamInterface<double> {};

// A flat trace at 0 (row 10.0001) without a stroke grows to 0.33 of the
// stroke width, filled up to the reference level above the range (row 2, the
// fill reaching row 1): a stroke of 12 takes it down to 11.98, one of 6.1 to
// 11.0066, so both end in row 10. A third (12.0001) or 0.32 (10.976) would not.
TEST_P(UnstrokedWidthTest, GrowsTo33HundredthsOfTheStroke) {
    publish({{0, 0}}, 1);
    OscilloscopePaint plot = tracePlot();
    plot.width = 1;
    plot.strokeWidth = GetParam();
    plot.strokeColor = 0;
    plot.fillColor = GREEN;
    plot.yfill = 5;
    paint(plot);
    expectFirstColumn(GREEN, 1, 10);
}

INSTANTIATE_TEST_SUITE_P(StrokeWidths, UnstrokedWidthTest, ::testing::Values(12.0, 6.1));

struct QuantisationCase {
    const char* name;
    ScopeSample sample;
    double rangeMin;
    double rangeMax;
    int firstRow;
    int lastRow;
};

class QuantisationTest : public OscilloscopeTest, public ::testing::WithParamInterface<QuantisationCase> {};

// What has no place in the range lies at its bottom (row 18, the trace one
// pixel high on row 17); in a range of no width, a value above it lies at the
// top (row 2).
TEST_P(QuantisationTest, PutsValuesWithoutAPlaceAtTheEdges) {
    publish({GetParam().sample}, 1);
    OscilloscopePaint plot = tracePlot();
    plot.width = 1;
    plot.rangeMin = GetParam().rangeMin;
    plot.rangeMax = GetParam().rangeMax;
    paint(plot);
    expectFirstColumn(WHITE, GetParam().firstRow, GetParam().lastRow);
}

INSTANTIATE_TEST_SUITE_P(Samples, QuantisationTest,
                         ::testing::Values(QuantisationCase{"notANumber", {NAN, NAN}, -1, 1, 17, 17},
                                           QuantisationCase{
                                                   "aboveAndBelowAnEmptyRange", {-1, 1}, 0, 0, 2, 17},
                                           QuantisationCase{"onAnEmptyRange", {0, 0}, 0, 0, 17, 17}),
                         [](const auto& info) { return info.param.name; });

TEST_F(OscilloscopeTest, AFlatTraceAsWideAsTheStrokeIsCentredOnIt) {
    publish({{0.5f, 0.5f}}, 1);
    OscilloscopePaint plot = tracePlot();
    plot.width = 1;
    plot.strokeWidth = 2;
    paint(plot);
    // 6.00006 - 1 to 6.00006 + 1.
    expectFirstColumn(WHITE, 5, 6);
}

struct WindowCase {
    const char* name;
    int frames;
    int width;
    bool mode;
    std::vector<int> rows;  // the row marked in each column, -1 for none
};

class WindowTest : public OscilloscopeTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    WindowTest() : OscilloscopeTest(5, 16) {}
};

// Frame i spans the values i to i + 1 of 0 to 16 on 16 rows: row 15 - i.
TEST_P(WindowTest, ShowsTheNewestFramesRightWithModeAndTheFirstLeftWithout) {
    Samples staircase;
    for (int i = 0; i < GetParam().frames; ++i) {
        staircase.push_back({static_cast<float>(i), static_cast<float>(i + 1)});
    }
    publish(staircase, GetParam().frames, 1, 0, GetParam().mode);
    paint({.width = GetParam().width,
           .height = 16,
           .strokeWidth = 0,
           .strokeColor = WHITE,
           .rangeMin = 0,
           .rangeMax = 16});
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            EXPECT_EQ(pixel(x, y), y == GetParam().rows[static_cast<size_t>(x)] ? WHITE : BLACK)
                    << "column " << x << " row " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
        Windows, WindowTest,
        ::testing::Values(WindowCase{"moreFramesWithMode", 10, 4, true, {9, 8, 7, 6, -1}},
                          WindowCase{"moreFramesWithoutMode", 10, 4, false, {15, 14, 13, 12, -1}},
                          WindowCase{"fewerFramesWithMode", 3, 5, true, {-1, -1, 15, 14, 13}},
                          WindowCase{"fewerFramesWithoutMode", 3, 5, false, {15, 14, 13, -1, -1}}),
        [](const auto& info) { return info.param.name; });

// The translation is still made: a rectangle drawn next at (0, 0) lands at (2, 3).
TEST_F(OscilloscopeTest, FramesZeroDrawsNothingButTranslates) {
    publish({}, 0);
    OscilloscopePaint plot = tracePlot();
    plot.output = OUT;
    plot.data = DATA;
    plot.x = 2;
    plot.y = 3;
    RenderCommandWriter writer;
    paintOscilloscope(writer, VISUALISER, plot).addFillRect(0, 0, 1, 1, RED);
    run(writer);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            EXPECT_EQ(pixel(x, y), x == 2 && y == 3 ? RED : BLACK) << x << ", " << y;
        }
    }
}

TEST_F(OscilloscopeTest, WidthZeroDrawsNothing) {
    publish({{-1, 1}}, 1);
    OscilloscopePaint plot = tracePlot();
    plot.width = 0;
    paint(plot);
    EXPECT_EQ(map(WHITE), Map(20, "...."));
}

// The display is as wide as the widest target and no wider: 4 million columns
// would keep 16 MB of quantised frames and 80 MB of rectangles. Held, frame 0
// is drawn with the empty frames after it.
TEST_F(OscilloscopeTest, AWidthBeyondAnyTargetKeepsTheDisplayBounded) {
    publish({{-1, 1}}, 1);
    OscilloscopePaint wide = tracePlot();
    wide.width = 4'000'000;
    const int64_t before = heapBytesInUse();
    paint(wide);
    wide.hold = true;
    paint(wide);
    EXPECT_LT(heapBytesInUse() - before, 4 << 20);
    EXPECT_EQ(map(WHITE)[2], "#...");
    EXPECT_EQ(map(WHITE)[17], "####");
}

// Only channel 1 of two spans the whole plot.
TEST_F(OscilloscopeTest, ShowsTheChosenChannel) {
    publish({{0, 0}, {-1, 1}}, 1, 2);
    OscilloscopePaint plot = tracePlot();
    plot.width = 1;
    plot.channel = 1;
    paint(plot);
    expectFirstColumn(WHITE, 2, 17);
}

class MissingChannelTest : public OscilloscopeTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(MissingChannelTest, DrawsNothing) {
    publish({{-1, 1}, {-1, 1}}, 1, 2);
    OscilloscopePaint plot = tracePlot();
    plot.channel = GetParam();
    paint(plot);
    EXPECT_EQ(map(WHITE), Map(20, "...."));
}

INSTANTIATE_TEST_SUITE_P(Channels, MissingChannelTest, ::testing::Values(-1, 2, INT32_MIN));

// Amplitudes 0.01 and 0.1 are -40 and -20 dB; with gain 0.5 and offset -20,
// -40 and -30: the bottom of -40 to 0 and row 12.00006 of 16.
TEST_F(OscilloscopeTest, ConvertsBetweenDomainsBeforeGainAndOffset) {
    publish({{0.01f, 0.1f}}, 1);
    paint({.width = 1,
           .height = 16,
           .strokeWidth = 0,
           .gain = 0.5,
           .offset = -20,
           .sourceDomain = 0,
           .displayDomain = 1,
           .strokeColor = WHITE,
           .rangeMin = -40,
           .rangeMax = 0});
    expectFirstColumn(WHITE, 12, 15);
}

// A domain that does not exist would end the process if it were converted.
TEST_F(OscilloscopeTest, EqualDomainsAreNotConverted) {
    publish({{-1, 1}}, 1);
    OscilloscopePaint plot = tracePlot();
    plot.sourceDomain = 99;
    plot.displayDomain = 99;
    paint(plot);
    EXPECT_EQ(pixel(0, 2), WHITE);
}

// A flat trace at 0.5 lies on row 5 (5.5 to 6.5); the full range on rows 2 to 17.
TEST_F(OscilloscopeTest, QuantisesEachFrameOfASweepOnce) {
    publish({{-1, 1}, {-1, 1}}, 2, 1, 7);
    paint(tracePlot());
    // The same sweep, its first two frames changed and two added.
    publish({{0, 0}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}}, 4, 1, 7);
    fillTarget(BLACK);
    paint(tracePlot());
    EXPECT_EQ(pixel(0, 2), WHITE) << "frame 0 was quantised again";
    EXPECT_EQ(pixel(2, 2), BLACK);
    EXPECT_EQ(pixel(3, 5), WHITE);
}

TEST_F(OscilloscopeTest, ResetAndANewSweepQuantiseFromTheFirstFrame) {
    publish({{-1, 1}}, 1, 1, 7);
    paint(tracePlot());
    publish({{0.5f, 0.5f}}, 1, 1, 7);
    fillTarget(BLACK);
    paint(tracePlot());
    EXPECT_EQ(pixel(0, 2), WHITE);

    runSaved([](RenderCommandWriter& w) { resetOscilloscope(w, VISUALISER); });
    fillTarget(BLACK);
    paint(tracePlot());
    EXPECT_EQ(pixel(0, 2), BLACK);
    EXPECT_EQ(pixel(0, 5), WHITE);

    publish({{-1, 1}}, 1, 1, 8);
    fillTarget(BLACK);
    paint(tracePlot());
    EXPECT_EQ(pixel(0, 2), WHITE);
}

// The held display is as long as the width of the call that made it: frame 0
// and three empty frames (at the bottom, row 17).
TEST_F(OscilloscopeTest, HoldKeepsTheDisplayOnceThereIsOne) {
    OscilloscopePaint held = tracePlot();
    held.hold = true;
    publish({{-1, 1}}, 1, 1, 1);
    paint(held);
    EXPECT_EQ(map(WHITE)[2], "#...") << "an empty display is filled as without hold";
    publish({{0.5f, 0.5f}}, 1, 1, 2);
    fillTarget(BLACK);
    paint(held);
    EXPECT_EQ(map(WHITE)[2], "#...");
    EXPECT_EQ(map(WHITE)[17], "####");

    publish({{0.5f, 0.5f}}, 1, 1, 3);
    fillTarget(BLACK);
    paint(tracePlot());
    EXPECT_EQ(map(WHITE)[2], "....");
    EXPECT_EQ(map(WHITE)[5], "#...");
}

// The hold comes in the middle of a sweep: frames that arrived while the
// display was held are quantised once it is released, instead of lying at the
// bottom as empty frames.
TEST_F(OscilloscopeTest, ReleasingHoldQuantisesTheFramesThatArrivedMeanwhile) {
    const Samples fullRange(3, {-1, 1});
    publish({fullRange.begin(), fullRange.begin() + 1}, 1, 1, 5);
    paint(tracePlot());
    OscilloscopePaint held = tracePlot();
    held.hold = true;
    publish({fullRange.begin(), fullRange.begin() + 2}, 2, 1, 5);
    paint(held);
    publish(fullRange, 3, 1, 5);
    fillTarget(BLACK);
    paint(tracePlot());
    EXPECT_EQ(map(WHITE)[2], "###.");
    EXPECT_EQ(map(WHITE)[17], "###.");
}

}  // namespace
}  // namespace harlix::testing
