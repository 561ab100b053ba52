// One render-command stream of a UI-like frame through the Cairo and the Skia
// executors: the two images agree pixel by pixel within a small tolerance,
// a larger one on anti-aliased edges. A difference image is written when
// they do not.
//
// Two parts of the frame are drawn differently by design, and are compared
// by what both draw alike: the waveform (Skia's shader and cairo's whole rows
// may end a column one row apart) by the sum of each column, within one row;
// the stripes (Skia's run stripeWidth wide along x + y, the interface's
// stripeWidth wide across the stripe) by the mean of their area. Rounded
// rectangles are left out (cairo's corners are not Skia's circular ones), and
// so is text.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <skia/core/SkPixmap.h>
#include <skia/core/SkStream.h>
#include <skia/encode/SkPngEncoder.h>

#include "graphics/skia/SkiaFixture.h"
#include "windowing-system/graphics/cairo/CairoNativeRenderCommandExecutor.h"

namespace harlix::testing {
namespace {

constexpr int FRAME_WIDTH = SkiaFramePixelTest::FRAME_WIDTH;
constexpr int FRAME_HEIGHT = SkiaFramePixelTest::FRAME_HEIGHT;
constexpr int32_t CAIRO_IMAGE = 1;
constexpr int32_t CAIRO_OUTPUT = 2;
constexpr int32_t BACKGROUND = 10;
constexpr int32_t GLOW = 11;
constexpr int32_t MESH = 12;
constexpr double FULL_TURN = 6.283185307179586;

// Largest difference of a channel where both images are flat around a pixel,
constexpr int PIXEL_TOLERANCE = 2;
// and on anti-aliased edges, whose coverage the rasterisers estimate each in
// their own way (the GPU's in steps of a quarter): up to a third of the range.
constexpr int EDGE_TOLERANCE = 80;
// A pixel is on an edge where a channel ranges wider than this around it.
constexpr int FLAT_RANGE = 8;
// Stripes of 4 in red and green: their share of the area need not be half.
constexpr double STRIPE_MEAN_TOLERANCE = 6;

struct Area {
    int x;
    int y;
    int width;
    int height;

    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

constexpr Area WAVEFORM = {8, 72, 80, 40};
// One row above and below: where the backends' edge rows lie.
constexpr Area WAVEFORM_ROWS = {8, 71, 80, 42};
constexpr Area STRIPES = {84, 14, 44, 16};
constexpr uint32_t WAVEFORM_COLOUR = 0xFF80D0FF;
constexpr uint32_t WAVEFORM_PANEL = 0xFF182028;

// Magnitudes of 0 to 4 fifths of the half height: whole rows in both backends.
uint8_t fifths(int k) {
    return static_cast<uint8_t>(51 * k);
}

RenderCommandWriter uiLikeFrame() {
    RenderCommandWriter w;
    // A vertical gradient over everything.
    w.createLinearGradient(BACKGROUND, 0, 0, 0, 128)
            .addColorStop(BACKGROUND, 0, 0xFF202830)
            .addColorStop(BACKGROUND, 1, 0xFF101418)
            .setColorPattern(BACKGROUND)
            .paint();
    // A glowing disc.
    w.createRadialGradient(GLOW, 36, 36, 0, 36, 36, 26)
            .addColorStop(GLOW, 0, 0xFFE0C070)
            .addColorStop(GLOW, 1, 0xFF405060)
            .setColorPattern(GLOW)
            .arc(36, 36, 26, 0, FULL_TURN)
            .fill();
    // A rounded panel, outlined, with stripes inside.
    w.setExactColor(0xFF2E3A46).rectangle(76, 6, 110, 50).fillPreserve();
    w.setExactColor(0xFF6A8CAA).setLineWidth(2).stroke();
    w.paintStripedRect(STRIPES.x, STRIPES.y, STRIPES.width, STRIPES.height, 0xFFC04040, 0xFF40C040, 0, 4);
    // A mesh patch of straight sides, each with its control points at thirds.
    w.createMeshPattern(MESH).beginPatch(MESH).meshMoveTo(MESH, 136, 12);
    w.meshCurveTo(MESH, 150, 12, 164, 12, 178, 12).meshCurveTo(MESH, 178, 24, 178, 36, 178, 48);
    w.meshCurveTo(MESH, 164, 48, 150, 48, 136, 48).meshCurveTo(MESH, 136, 36, 136, 24, 136, 12);
    w.setCornerColor(MESH, 0, 0xFFFF4040).setCornerColor(MESH, 1, 0xFF40FF40);
    w.setCornerColor(MESH, 2, 0xFF4040FF).setCornerColor(MESH, 3, 0xFFFFFF40);
    w.endPatch(MESH).setColorPattern(MESH).rectangle(136, 12, 42, 36).fill();
    // A waveform on a flat panel.
    w.setExactColor(WAVEFORM_PANEL)
            .rectangle(WAVEFORM_ROWS.x, WAVEFORM_ROWS.y, WAVEFORM_ROWS.width, WAVEFORM_ROWS.height)
            .fill();
    w.paintWaveform(WAVEFORM.x, WAVEFORM.y, WAVEFORM.width, WAVEFORM.height, 1).boolean(true);
    for (int c = 0; c < WAVEFORM.width; ++c) {
        const bool present = c % 13 != 5;
        w.boolean(present);
        if (present) {
            w.colour(WAVEFORM_COLOUR).byte(fifths((c / 5) % 5)).byte(fifths((c / 3) % 5));
        }
    }
    // Level meters: 48 rectangles, one batch drawn as a mesh, then a batch of 8.
    for (int i = 0; i < 48; ++i) {
        const auto left = static_cast<float>(96 + 4 * (i % 24));
        const auto top = static_cast<float>(i < 24 ? 70 + (i * 7) % 24 : 100 + (i * 5) % 20);
        const float bottom = i < 24 ? 96 : 124;
        w.addFillRect(left, top, left + 3, bottom,
                      0xFF000000u | static_cast<uint32_t>(40 + 8 * (i % 24)) << 8 | 0x30);
    }
    w.newPath();
    for (int i = 0; i < 8; ++i) {
        w.addFillRect(static_cast<float>(8 + 8 * i), 116, static_cast<float>(14 + 8 * i), 124, 0xFFB0C4D8);
    }
    // A curved band across the meters, and a polyline over it.
    w.setExactColor(0xFFE0A030).moveTo(96, 112).curveTo(130, 72, 150, 102, 188, 74).lineTo(188, 84);
    w.curveTo(150, 112, 130, 82, 96, 122).closePath().fill();
    w.setExactColor(0xFFB0C4D8)
            .setLineWidth(2)
            .moveTo(100, 74)
            .lineTo(130, 90)
            .lineTo(160, 72)
            .lineTo(186, 98)
            .stroke();
    return w;
}

std::vector<uint32_t> drawnByCairo(const RenderCommandWriter& frame) {
    std::vector<uint32_t> pixels(static_cast<size_t>(FRAME_WIDTH) * FRAME_HEIGHT, 0);
    graphics::CairoNativeRenderCommandExecutor executor;
    executor.registerResource(
            CAIRO_IMAGE, executor.createSurfaceThatRendersToSystemMemory(
                                 pixels.data(), FRAME_WIDTH, FRAME_HEIGHT, graphics::BITMAP_FORMAT_ARGB32));
    RenderCommandWriter setup;
    setup.createGraphicsOutput(CAIRO_IMAGE, CAIRO_OUTPUT).setGraphicsOutput(CAIRO_OUTPUT);
    executor.executeCommands(nullptr, setup.data().data(), setup.data().size(), setup.commandCount());
    executor.executeCommands(nullptr, frame.data().data(), frame.data().size(), frame.commandCount());
    return pixels;
}

int channel(uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// Pixels, row by row, 0xAARRGGBB premultiplied.
struct Image {
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[y * FRAME_WIDTH + x]; }
    int channelAt(int x, int y, int shift) const { return channel(at(x, y), shift); }

    // The largest range of a channel over the 3 x 3 pixels around (x, y).
    int rangeAround(int x, int y) const {
        int range = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            int low = 255;
            int high = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(FRAME_HEIGHT - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(FRAME_WIDTH - 1, x + 1); ++nx) {
                    low = std::min(low, channelAt(nx, ny, shift));
                    high = std::max(high, channelAt(nx, ny, shift));
                }
            }
            range = std::max(range, high - low);
        }
        return range;
    }
    // The sum of a channel over an area.
    long long sum(const Area& area, int shift) const {
        long long total = 0;
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int x = area.x; x < area.x + area.width; ++x) {
                total += channelAt(x, y, shift);
            }
        }
        return total;
    }
};

// Each channel's difference, four times over, opaque.
void writeDifferenceImage(const Image& a, const Image& b, const std::string& path) {
    std::vector<uint32_t> difference(a.pixels.size());
    for (size_t i = 0; i < difference.size(); ++i) {
        uint32_t pixel = 0xFF000000;
        for (int shift = 0; shift < 24; shift += 8) {
            const int d =
                    std::min(255, 4 * std::abs(channel(a.pixels[i], shift) - channel(b.pixels[i], shift)));
            pixel |= static_cast<uint32_t>(d) << shift;
        }
        difference[i] = pixel;
    }
    SkFILEWStream file(path.c_str());
    const SkPixmap pixmap(
            SkImageInfo::Make(FRAME_WIDTH, FRAME_HEIGHT, kBGRA_8888_SkColorType, kPremul_SkAlphaType),
            difference.data(), static_cast<size_t>(FRAME_WIDTH) * 4);
    SkPngEncoder::Encode(&file, pixmap, {});
}

// The pixels outside the waveform and the stripes; the count of those that differ.
int comparePixels(const Image& skia, const Image& cairo) {
    int failures = 0;
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
        for (int x = 0; x < FRAME_WIDTH; ++x) {
            if (WAVEFORM_ROWS.contains(x, y) || STRIPES.contains(x, y)) {
                continue;
            }
            const bool edge = skia.rangeAround(x, y) > FLAT_RANGE || cairo.rangeAround(x, y) > FLAT_RANGE;
            int difference = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                difference = std::max(difference,
                                      std::abs(skia.channelAt(x, y, shift) - cairo.channelAt(x, y, shift)));
            }
            if (difference > (edge ? EDGE_TOLERANCE : PIXEL_TOLERANCE)) {
                ++failures;
                ADD_FAILURE() << "(" << x << "," << y << ")" << (edge ? " on an edge" : "") << ": Skia "
                              << std::hex << skia.at(x, y) << ", cairo " << cairo.at(x, y);
            }
        }
    }
    return failures;
}

int compareWaveformColumns(const Image& skia, const Image& cairo) {
    int failures = 0;
    for (int x = WAVEFORM_ROWS.x; x < WAVEFORM_ROWS.x + WAVEFORM_ROWS.width; ++x) {
        const Area column = {x, WAVEFORM_ROWS.y, 1, WAVEFORM_ROWS.height};
        for (int shift = 0; shift < 24; shift += 8) {
            // One row of the waveform's colour over its panel, and a little rounding.
            const int oneRow = std::abs(channel(WAVEFORM_COLOUR, shift) - channel(WAVEFORM_PANEL, shift));
            if (std::abs(skia.sum(column, shift) - cairo.sum(column, shift)) > oneRow + 4) {
                ++failures;
                ADD_FAILURE() << "waveform column " << x << ", channel at bit " << shift << ": Skia "
                              << skia.sum(column, shift) << ", cairo " << cairo.sum(column, shift);
            }
        }
    }
    return failures;
}

int compareStripeMeans(const Image& skia, const Image& cairo) {
    int failures = 0;
    const double area = STRIPES.width * STRIPES.height;
    for (int shift = 0; shift < 24; shift += 8) {
        const double skiaMean = static_cast<double>(skia.sum(STRIPES, shift)) / area;
        const double cairoMean = static_cast<double>(cairo.sum(STRIPES, shift)) / area;
        if (std::abs(skiaMean - cairoMean) > STRIPE_MEAN_TOLERANCE) {
            ++failures;
            ADD_FAILURE() << "stripes, channel at bit " << shift << ": Skia mean " << skiaMean
                          << ", cairo mean " << cairoMean;
        }
    }
    return failures;
}

TEST_P(SkiaFramePixelTest, UiLikeFrameAgreesWithCairo) {
    const RenderCommandWriter frame = uiLikeFrame();
    run(frame);
    const Image skia{pixels()};
    const Image cairo{drawnByCairo(frame)};
    const int failures = comparePixels(skia, cairo) + compareWaveformColumns(skia, cairo) +
                         compareStripeMeans(skia, cairo);
    if (failures > 0) {
        const std::string path = (std::filesystem::current_path() /
                                  (std::string("cross-backend-difference-") +
                                   (GetParam() == PixelPath::GPU ? "gpu" : "memory") + ".png"))
                                         .string();
        writeDifferenceImage(skia, cairo, path);
        ADD_FAILURE() << failures << " differences; the difference image is " << path;
    }
}

TEST_P(SkiaFramePixelTest, StripesOfNoPositiveWidthDrawNothingOnEitherBackend) {
    // Such stripes would never advance: both backends leave the rectangle as it was.
    const std::vector<uint32_t> untouched(static_cast<size_t>(FRAME_WIDTH) * FRAME_HEIGHT, 0);
    for (int32_t stripeWidth : {0, -4, std::numeric_limits<int32_t>::min()}) {
        clear();
        RenderCommandWriter stripes;
        stripes.paintStripedRect(STRIPES.x, STRIPES.y, STRIPES.width, STRIPES.height, 0xFFC04040, 0xFF40C040,
                                 0, stripeWidth);
        run(stripes);
        EXPECT_EQ(pixels(), untouched) << "Skia, stripe width " << stripeWidth;
        EXPECT_EQ(drawnByCairo(stripes), untouched) << "cairo, stripe width " << stripeWidth;
    }
}

}  // namespace
}  // namespace harlix::testing
