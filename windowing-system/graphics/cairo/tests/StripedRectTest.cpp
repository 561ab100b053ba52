// The striped rectangle of the output base, drawn by the Cairo output: only
// the stripes that the clip and the image can show are filled, with the
// pixels of every stripe drawn.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "PixelImage.h"
#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"

namespace harlix::testing {
namespace {

using graphics::NativeRenderCommandColor;

constexpr int WIDTH = 32;
constexpr int HEIGHT = 24;
constexpr uint32_t BLACK = 0xFF000000;
const NativeRenderCommandColor A = NativeRenderCommandColor::fromARGB(0xFF204080);
const NativeRenderCommandColor B = NativeRenderCommandColor::fromARGB(0x80FFFFFF);

// Counts the fills, which are the stripes drawn.
class CountingOutput : public graphics::CairoNativeGraphicsOutput {
public:
    using CairoNativeGraphicsOutput::CairoNativeGraphicsOutput;
    void fill() override {
        ++fills;
        CairoNativeGraphicsOutput::fill();
    }
    int fills = 0;
};

struct StripeCase {
    const char* name;
    // What the caller did to the context before.
    std::function<void(graphics::CairoNativeGraphicsOutput&)> before;
    long long x;
    long long y;
    int width;
    int height;
    long long offset;
    int stripeWidth;
    // The stripes that can cross the visible part, worked out from its extent
    // along the rotated axis, plus one either side.
    int maxFills;
};

// Every stripe of the rectangle, as plain cairo calls: 45-degree stripes
// from t = (offset mod stripeWidth) - stripeWidth while t < width + height.
void drawEveryStripe(cairo_t* cr, const StripeCase& c) {
    cairo_save(cr);
    cairo_translate(cr, static_cast<double>(c.x), static_cast<double>(c.y));
    cairo_rectangle(cr, 0, 0, c.width, c.height);
    cairo_clip(cr);
    cairo_rotate(cr, std::numbers::pi / 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_width(cr, c.stripeWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double limit = static_cast<double>(int64_t{c.width} + c.height);
    double t = static_cast<double>(c.offset % c.stripeWidth - c.stripeWidth);
    for (int stripe = 0; t < limit; ++stripe, t += c.stripeWidth) {
        cairo_rectangle(cr, t, -c.width * std::numbers::sqrt2 / 2, c.stripeWidth,
                        limit * std::numbers::sqrt2 / 2);
        const NativeRenderCommandColor& colour = stripe % 2 == 0 ? A : B;
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void nothing(graphics::CairoNativeGraphicsOutput&) {}

// The image spans (32 + 24) / sqrt(2) = 39.6 units along the rotated axis.
const StripeCase CASES[] = {
        {"FarBeyondTheImage", nothing, 0, 0, 20000, 20000, 0, 1, 42},
        {"StartingFarAboveAndLeft", nothing, -20000, -20000, 20040, 20030, 7, 3, 16},
        // 20 x 10 spans 21.2 units; every stripe from t = -5 to 27 crosses it but the first.
        {"InsideTheImage", nothing, 2, 3, 20, 10, -5, 4, 9},
        // An 8 x 8 clip spans 11.3 units.
        {"ClippedByTheCaller",
         [](graphics::CairoNativeGraphicsOutput& o) {
             o.rectangle(4, 4, 8, 8);
             o.clip();
         },
         0, 0, 20000, 20000, 0, 2, 9},
        // At half the scale the image is 64 x 48 units, turned it spans at most 80.
        {"ScaledAndTurnedByTheCaller",
         [](graphics::CairoNativeGraphicsOutput& o) {
             o.scale(0.5, 0.5);
             o.rotate(0.3);
         },
         -100, -100, 20000, 20000, 3, 5, 19},
};

class CairoStripedRectTest : public ::testing::TestWithParam<StripeCase> {};

TEST_P(CairoStripedRectTest, FillsOnlyTheVisibleStripesWithTheSamePixels) {
    const StripeCase& c = GetParam();
    PixelImage expected(WIDTH, HEIGHT, BLACK);
    {
        graphics::CairoNativeGraphicsOutput plain(expected.surface);
        c.before(plain);
        drawEveryStripe(plain.getCairoContext(), c);
    }

    PixelImage image(WIDTH, HEIGHT, BLACK);
    CountingOutput output(image.surface);
    c.before(output);
    output.paintStripedRect(c.x, c.y, c.width, c.height, A, B, c.offset, c.stripeWidth);
    EXPECT_LE(output.fills, c.maxFills);
    EXPECT_TRUE(image.pixels() == expected.pixels());
    EXPECT_TRUE(image.pixels() != std::vector<uint32_t>(WIDTH * HEIGHT, BLACK));
}

INSTANTIATE_TEST_SUITE_P(Rectangles, CairoStripedRectTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Shrunk a million times, the image spans about 40 million units along the
// rotated axis: 40 million stripes of width 1 cross it, each a millionth of a
// pixel wide, which cairo would fill one by one for minutes. At most 65,536
// (and one either side) are filled.
TEST(CairoStripesTooFineToTellApart, AreFilledAtMostAFewTenThousandTimes) {
    PixelImage image(WIDTH, HEIGHT, BLACK);
    CountingOutput output(image.surface);
    output.scale(1e-6, 1e-6);
    output.paintStripedRect(0, 0, 0x7FFFFFFF, 0x7FFFFFFF, A, B, 0, 1);

    EXPECT_LE(output.fills, 65536 + 2);
}

// Squashed a thousand times along y, a rectangle 24,000 units tall covers the
// target, and stripes of 4 units are 4 / (1000 sqrt 2) of a pixel across:
// 4,250 of them cross it, each far narrower than a pixel. Widened to a pixel,
// no more of them cross the target than its pixels span across them (24 here,
// 40 at most for 32 x 24), and one more at either end and either side.
TEST(CairoStripesNarrowerThanAPixel, AreWidenedToAPixel) {
    PixelImage image(WIDTH, HEIGHT, BLACK);
    CountingOutput output(image.surface);
    output.scale(1, 1e-3);
    output.paintStripedRect(0, 0, WIDTH, 1000 * HEIGHT, A, B, 0, 4);

    EXPECT_LE(output.fills, 40 + 4);
    EXPECT_TRUE(image.pixels() != std::vector<uint32_t>(WIDTH * HEIGHT, BLACK));
}

}  // namespace
}  // namespace harlix::testing
