// The Skia output's waveform, striped rectangle and blur, in memory and on
// the GPU.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "graphics/skia/SkiaFixture.h"

namespace harlix::testing {
namespace {

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t BLUE = 0xFF0000FF;
constexpr uint32_t BLACK = 0xFF000000;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t CLEAR = 0;

int channelDistance(uint32_t a, uint32_t b) {
    int distance = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        distance = std::max(distance, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                               static_cast<int>((b >> shift) & 0xFF)));
    }
    return distance;
}

struct StripeCase {
    long long offset;
    // Where the stripes of colour b begin along x + y, modulo 8.
    int bFrom;
};

TEST_P(SkiaPixelTest, StripesOfAnEightByEightRectangleRunAlongXPlusY) {
    // stripeWidth 4: size 1/8, anchor offset + 1. The pixel centred at
    // (x + 0.5, y + 0.5) has cx + cy - anchor = x + y - offset: colour b where
    // that is in [0, 4) modulo 8, colour a in [4, 8). The colour adjustment in
    // effect does not touch them.
    for (const StripeCase& c : {StripeCase{0, 0}, StripeCase{2, 2}, StripeCase{-1, 7}}) {
        clear();
        RenderCommandWriter writer;
        writer.setColorAdjustment(0, 250).paintStripedRect(0, 0, 8, 8, RED, BLUE, c.offset, 4);
        run(writer);
        const std::vector<uint32_t> drawn = pixels();
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const int along = ((x + y - c.bFrom) % 8 + 8) % 8;
                const uint32_t expected = x == 8 || y == 8 ? CLEAR : along < 4 ? BLUE : RED;
                EXPECT_EQ(drawn[y * WIDTH + x], expected) << "offset " << c.offset << ": " << x << "," << y;
            }
        }
    }
}

// One waveform column: its pairs, none when it is absent.
using Column = std::vector<std::pair<uint8_t, uint8_t>>;

struct WaveformCase {
    const char* name;
    bool variant;
    int oversampling;
    std::vector<Column> columns;
    // Per column, rows 0 to 19: '#' covered, 'h' half covered, '.' not.
    std::vector<const char*> coverage;
};

constexpr uint32_t WAVEFORM_COLOUR = 0xFE00FF00;
constexpr int WAVEFORM_X = 1;
constexpr int WAVEFORM_Y = 2;
constexpr int WAVEFORM_HEIGHT = 20;

// The waveform of height 20 has its middle line at 10: a pixel centre at row r
// lies 9 - r above it. Opaque green at alpha 254 keeps half coverage whole: 127.
const std::vector<WaveformCase>& waveformCases() {
    static const std::vector<WaveformCase> cases = {
            // Positions: 0 the bottom, 255 the top; 102 and 153 are 2 below and
            // above the middle line, and each edge reaches one unit further.
            {"PositionsFromTheBottom",
             false,
             1,
             {{{0, 255}}, {}, {{102, 153}}},
             {"####################", "....................", ".......#####........"}},
            // Magnitudes from the middle line: 0 and 0 keep the row just above
            // it; 51 and 102 reach 2 below and 4 above.
            {"MagnitudesFromTheMiddleLine",
             true,
             1,
             {{{0, 0}}, {}, {{51, 102}}},
             {".........#..........", "....................", ".....#######........"}},
            // Two pairs per column, each covering half.
            {"OversampledPairsShareTheColumn",
             true,
             2,
             {{{0, 0}, {51, 102}}, {}, {{51, 102}, {51, 102}}},
             {".....hhhh#hh........", "....................", ".....#######........"}},
    };
    return cases;
}

uint32_t waveformPixel(char coverage) {
    switch (coverage) {
        case '#':
            return 0xFE00FE00;
        case 'h':
            return 0x7F007F00;
        default:
            return CLEAR;
    }
}

TEST_P(SkiaPixelTest, WaveformColumnsCoverTheRowsOfTheirPairs) {
    for (const WaveformCase& c : waveformCases()) {
        clear();
        RenderCommandWriter writer;
        writer.paintWaveform(WAVEFORM_X, WAVEFORM_Y, static_cast<int32_t>(c.columns.size()), WAVEFORM_HEIGHT,
                             c.oversampling)
                .boolean(c.variant);
        for (const Column& column : c.columns) {
            writer.boolean(!column.empty());
            if (!column.empty()) {
                writer.colour(WAVEFORM_COLOUR);
            }
            for (const auto& [low, high] : column) {
                writer.byte(low).byte(high);
            }
        }
        run(writer);
        const std::vector<uint32_t> drawn = pixels();
        for (size_t column = 0; column < c.columns.size(); ++column) {
            for (int y = 0; y < HEIGHT; ++y) {
                const int row = y - WAVEFORM_Y;
                const bool inside = row >= 0 && row < WAVEFORM_HEIGHT;
                const uint32_t expected = inside ? waveformPixel(c.coverage[column][row]) : CLEAR;
                const uint32_t got = drawn[y * WIDTH + WAVEFORM_X + static_cast<int>(column)];
                EXPECT_LE(channelDistance(got, expected), 1)
                        << c.name << ": column " << column << ", row " << row << ": " << std::hex << got;
            }
        }
    }
}

TEST_P(SkiaPixelTest, TranslucentWaveformIsPremultiplied) {
    // Half-opaque red over the whole height: stored premultiplied, red 128.
    RenderCommandWriter writer;
    writer.paintWaveform(0, 0, 1, 4, 1).boolean(false).boolean(true).colour(0x80FF0000).byte(0).byte(255);
    run(writer);
    EXPECT_EQ(pixel(0, 1), 0x80800000u);
}

// Black with white from x = 12 on.
RenderCommandWriter blackAndWhite() {
    RenderCommandWriter writer;
    writer.setAntiAliasMode(1)
            .setExactColor(BLACK)
            .paint()
            .setExactColor(WHITE)
            .rectangle(12, 0, 12, 24)
            .fill();
    return writer;
}

TEST_P(SkiaPixelTest, BlurTakesOnlyThePixelsInsideItsArea) {
    // A white square on black, blurred exactly over itself: its edge pixels
    // stand for the outside, so it stays white, and nothing outside changes.
    RenderCommandWriter writer;
    writer.setAntiAliasMode(1).setExactColor(BLACK).paint().setExactColor(WHITE).rectangle(4, 4, 4, 4).fill();
    writer.blurRect(4, 4, 4, 4, 2, 2);
    run(writer);
    for (int y = 3; y < 9; ++y) {
        for (int x = 3; x < 9; ++x) {
            const bool inside = x >= 4 && x < 8 && y >= 4 && y < 8;
            EXPECT_LE(channelDistance(pixel(x, y), inside ? WHITE : BLACK), inside ? 1 : 0) << x << "," << y;
        }
    }
}

TEST_P(SkiaPixelTest, BlurFollowsTheTranslationAndIgnoresTheScale) {
    // Under translate (4, 2) and scale 2 the area (6, 0, 4, 8) lies at x 10 to
    // 14, y 2 to 10 of the image: the edge at x = 12 softens there only.
    RenderCommandWriter writer = blackAndWhite();
    writer.translate(4, 2).scale(2, 2).blurRect(6, 0, 4, 8, 1, 1);
    run(writer);
    EXPECT_GT(pixel(11, 5) & 0xFF, 0u) << "black next to the edge turns grey";
    EXPECT_LT(pixel(12, 5) & 0xFF, 0xFFu) << "white next to the edge turns grey";
    EXPECT_EQ(pixel(11, 1), BLACK) << "above the translated area";
    EXPECT_EQ(pixel(11, 12), BLACK) << "below it, where a scaled area would reach";
    EXPECT_EQ(pixel(12, 12), WHITE);
}

struct UnchangingBlur {
    const char* name;
    int width;
    float sigmaX;
    float sigmaY;
};

TEST_P(SkiaPixelTest, BlurOfNoWidthOrOfASigmaThatIsNoBlurChangesNothing) {
    // Cairo blurs nothing at all: a blur Skia cannot make leaves the pixels
    // as they are rather than filling its area.
    constexpr float NAN_SIGMA = std::numeric_limits<float>::quiet_NaN();
    constexpr float INFINITE_SIGMA = std::numeric_limits<float>::infinity();
    const std::array<UnchangingBlur, 6> cases = {{{"NoWidth", 0, 2, 2},
                                                  {"NegativeSigmaX", 8, -1, 2},
                                                  {"NegativeSigmaY", 8, 2, -0.5f},
                                                  {"NanSigmaX", 8, NAN_SIGMA, 2},
                                                  {"NanSigmaY", 8, 2, NAN_SIGMA},
                                                  {"InfiniteSigma", 8, INFINITE_SIGMA, 2}}};
    for (const UnchangingBlur& c : cases) {
        clear();
        run(blackAndWhite());
        const std::vector<uint32_t> before = pixels();
        RenderCommandWriter writer;
        writer.blurRect(10, 0, c.width, 24, c.sigmaX, c.sigmaY);
        run(writer);
        EXPECT_EQ(pixels(), before) << c.name;
    }
}

}  // namespace
}  // namespace harlix::testing
