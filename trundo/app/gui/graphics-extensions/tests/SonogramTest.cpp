// The sonogram drawn by the Cairo executor from an array readout: the column
// written each frame and the scrolling, the colours of levels, pausing, a new
// image when the size changes, and an empty readout.
//
// The readout holds 440 bins of 0 to 440 Hz (sample rate 880), so that bin b
// is b Hz. With one value per semitone, the value of MIDI note k is the
// largest of the bins from note k - 0.5 to note k + 0.5: bin 330 belongs to
// note 64 only (bins 320 to 339), bin 295 to note 62 (285 to 302). The pixel
// of index i (note i) lies on row 68 - i of 8 rows showing notes 60 to 68 and
// takes the value of note i - 1, so note 64 lights row 3 and note 62 row 5.

#include <vector>

#include "CairoVisualiserFixture.h"
#include "audio-engine/EngineBlocks.h"
#include "memory/HeapInUse.h"

namespace harlix::testing {
namespace {

using Map = std::vector<std::string>;

constexpr int BINS = 440;
constexpr int32_t MIDI_PITCH = 2;
constexpr int32_t DECIBELS = 1;
constexpr uint32_t BLUE = 0xFF0000FF;

// Bins of 0 but one.
std::vector<float> peak(int bin, float value = 1) {
    std::vector<float> bins(BINS, 0.0f);
    bins[static_cast<size_t>(bin)] = value;
    return bins;
}

class SonogramTest : public CairoVisualiserTest {
protected:
    explicit SonogramTest(int height = 8)
        : CairoVisualiserTest(u"ArrayReadoutVisualizationData", u"SonogramVisualizer", 4, height) {
        RenderCommandWriter writer;
        createArrayReadout(writer, DATA_CLASS, DATA, block.address(), block.size(), BINS);
        run(writer);
    }

    // The readout takes the values at the start of the next stream.
    void publish(const std::vector<float>& bins) { block.publish(++counter, bins); }
    void paint(SonogramPaint paint) {
        paint.output = OUT;
        paint.data = DATA;
        runSaved([&](RenderCommandWriter& w) { paintSonogram(w, VISUALISER, paint); });
    }
    // Notes 60 to 68 on 4 x 8 pixels, levels 0 to 1 from black to white.
    static SonogramPaint notes() {
        return {.valueDomain = 0,
                .valueMin = 0,
                .valueMax = 1,
                .freqDomain = MIDI_PITCH,
                .freqMin = 60,
                .freqMax = 68,
                .width = 4,
                .height = 8,
                .sampleRate = 880,
                .semitoneSpan = 8,
                .colourLow = BLACK,
                .colourHigh = WHITE,
                .exponent = 1};
    }

    ArrayReadoutBlock block{BINS};
    int32_t counter = 0;
};

// The column is written at the right edge, then the image scrolls left by
// one: the newest column stands in the last two.
TEST_F(SonogramTest, OneFrameWritesTheNewColumn) {
    publish(peak(330));
    paint(notes());
    EXPECT_EQ(map(WHITE), (Map{"....", "....", "....", "..##", "....", "....", "....", "...."}));
}

TEST_F(SonogramTest, SeveralFramesScrollLeft) {
    publish(peak(330));
    paint(notes());
    publish(peak(295));
    paint(notes());
    EXPECT_EQ(map(WHITE), (Map{"....", "....", "....", ".#..", "....", "..##", "....", "...."}));
    publish(peak(295));
    paint(notes());
    EXPECT_EQ(map(WHITE), (Map{"....", "....", "....", "#...", "....", ".###", "....", "...."}));
}

// Rows two apart (notes 60 to 64 on 8 rows) are joined: the row next to a
// pixel takes its colour, the one before that the colour halfway to the
// previous pixel's, grey 0x7F.
TEST_F(SonogramTest, JoinsPixelsMoreThanOneRowApart) {
    publish(peak(295));
    SonogramPaint wide = notes();
    wide.freqMax = 64;
    paint(wide);
    const std::vector<uint32_t> column = {BLACK, BLACK, 0xFF7F7F7F, WHITE, 0xFF7F7F7F, BLACK, BLACK, BLACK};
    for (int y = 0; y < height; ++y) {
        EXPECT_EQ(pixel(3, y), column[static_cast<size_t>(y)]) << "row " << y;
    }
}

TEST_F(SonogramTest, EqualFrequencyBoundsPutEveryValueOnTheLastRow) {
    publish(std::vector<float>(BINS, 0.5f));
    SonogramPaint flat = notes();
    flat.freqMax = flat.freqMin;
    paint(flat);
    EXPECT_EQ(map(0xFF7F7F7F), (Map{"....", "....", "....", "....", "....", "....", "....", "..##"}));
}

struct LevelCase {
    const char* name;
    int32_t valueDomain;
    double valueMin;
    double valueMax;
    double exponent;
    double offsetFraction;
    float value;
    uint32_t brightness;  // of the grey pixel: value x 255, truncated
};

class LevelTest : public SonogramTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTest, ShapesTheLevelIntoTheBrightness) {
    publish(peak(330, GetParam().value));
    SonogramPaint level = notes();
    level.valueDomain = GetParam().valueDomain;
    level.valueMin = GetParam().valueMin;
    level.valueMax = GetParam().valueMax;
    level.exponent = GetParam().exponent;
    level.offsetFraction = GetParam().offsetFraction;
    paint(level);
    EXPECT_EQ(pixel(3, 3), BLACK | GetParam().brightness * 0x010101u);
}

INSTANTIATE_TEST_SUITE_P(
        Levels, LevelTest,
        ::testing::Values(LevelCase{"linear", 0, 0, 1, 1, 0, 0.5f, 127},
                          // 0.5^3 = 0.125
                          LevelCase{"contrastRaisesToTheNextWholePower", 0, 0, 1, 2.5, 0, 0.5f, 31},
                          LevelCase{"contrastOfOneOrLessIsLinear", 0, 0, 1, 0.5, 0, 0.5f, 127},
                          LevelCase{"offsetAddsAFractionOfTheRange", 0, 0, 1, 1, 0.25, 0.5f, 191},
                          // -40 dB raised by a quarter of 40 dB: -30, a quarter of the range.
                          LevelCase{"offsetScalesWithTheRange", DECIBELS, -40, 0, 1, 0.25, 0.01f, 63},
                          // 0.1 is -20 dB, halfway from -40 to 0.
                          LevelCase{"decibels", DECIBELS, -40, 0, 1, 0, 0.1f, 127},
                          LevelCase{"atOrBelowTheMinimumIsBlack", DECIBELS, -40, 0, 1, 0, 0, 0},
                          LevelCase{"atOrAboveTheMaximumIsFull", 0, 0, 1, 1, 0, 2, 255},
                          // 0 / 0: no level at all.
                          LevelCase{"anEmptyRangeIsBlack", 0, 0.5, 0.5, 1, 0, 0.5f, 0}),
        [](const auto& info) { return info.param.name; });

TEST_F(SonogramTest, ColoursALevelWithTheHueOfTheHighColour) {
    publish(peak(330, 0.5f));
    SonogramPaint red = notes();
    red.colourHigh = RED;
    paint(red);
    EXPECT_EQ(pixel(3, 3), 0xFF7F0000);
}

TEST_F(SonogramTest, PausedShowsTheImageDimmedAndLeavesItAlone) {
    publish(peak(330));
    paint(notes());
    fillTarget(BLUE);
    SonogramPaint paused = notes();
    paused.paused = true;
    publish(peak(295));
    paint(paused);
    // Half white or half black over blue.
    const uint32_t lit = pixel(3, 3);
    const uint32_t dark = pixel(3, 4);
    EXPECT_NEAR((lit >> 16) & 0xFF, 0x80, 1);
    EXPECT_EQ(lit & 0xFF, 0xFFu);
    EXPECT_EQ((dark >> 16) & 0xFF, 0u);
    EXPECT_NEAR(dark & 0xFF, 0x80, 1);
    // The next frame scrolls the image as it was before the pause.
    fillTarget(BLACK);
    publish(peak(330));
    paint(notes());
    EXPECT_EQ(map(WHITE)[3], ".###");
}

TEST_F(SonogramTest, ANewHeightStartsAFreshImage) {
    publish(peak(330));
    paint(notes());
    fillTarget(BLACK);
    SonogramPaint lower = notes();
    lower.height = 6;
    paint(lower);
    // Note 65 lies on row 2.25 of 6: three quarters of note 64's value.
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < width; ++x) {
            EXPECT_EQ(pixel(x, y), x >= 2 && y == 2 ? 0xFFBFBFBFu : BLACK) << x << ", " << y;
        }
    }
}

TEST_F(SonogramTest, HorizontalWritesNoColumn) {
    publish(peak(330));
    paint(notes());
    SonogramPaint horizontal = notes();
    horizontal.horizontal = true;
    paint(horizontal);
    EXPECT_EQ(map(WHITE)[3], "..##");
}

class TallSonogramTest : public SonogramTest {
protected:
    TallSonogramTest() : SonogramTest(1024) {}
};

// A sample rate of 1e30 puts the Nyquist frequency at note 1,151: with one
// semitone on 1,024 rows, 1,024 values a semitone, 1.2 million values from
// note 0 up, of which the column shows one a row. The frame keeps no more
// memory than its image of 16 KB does, and each row shows the level.
TEST_F(TallSonogramTest, AHighSampleRateCostsNoMoreThanTheRows) {
    publish(std::vector<float>(BINS, 0.5f));
    SonogramPaint tall = notes();
    tall.height = height;
    tall.sampleRate = 1e30;
    tall.semitoneSpan = 1;
    const int64_t before = heapBytesInUse();
    paint(tall);
    EXPECT_LT(heapBytesInUse() - before, 1 << 20);
    for (int y = 0; y < height; ++y) {
        ASSERT_EQ(pixel(3, y), 0xFF7F7F7F) << "row " << y;
    }
}

// Before its first update a spectrum readout has no values; the translation
// is still made, so that a rectangle drawn next at (0, 0) lands at (1, 2).
TEST_F(SonogramTest, AnEmptyReadoutDrawsNothingButTranslates) {
    constexpr int32_t SPECTRUM_CLASS = 9;
    constexpr int32_t SPECTRUM = 10;
    SpectrumReadoutBlock spectrum(4);
    spectrum.put(0, int32_t{-1});
    RenderCommandWriter writer;
    writer.bindCustomResourceClass(SPECTRUM_CLASS, u"SpectrumReadoutVisualizationData");
    createSpectrumReadout(writer, SPECTRUM_CLASS, SPECTRUM, spectrum.address(), spectrum.size(), 4);
    SonogramPaint empty = notes();
    empty.output = OUT;
    empty.data = SPECTRUM;
    empty.x = 1;
    empty.y = 2;
    paintSonogram(writer, VISUALISER, empty).addFillRect(0, 0, 1, 1, RED);
    run(writer);
    EXPECT_EQ(map(RED), (Map{"....", "....", ".#..", "....", "....", "....", "....", "...."}));
}

}  // namespace
}  // namespace harlix::testing
