#include "graphics/DrawnTwice.h"

#include <algorithm>

#include "graphics/PixelsApart.h"

namespace harlix::testing {

const char* nameOf(Backend backend) {
    return backend == Backend::CAIRO ? "cairo" : "Skia";
}

std::string DrawingFrame::text() const {
    std::string text = std::to_string(width) + " x " + std::to_string(height);
    if (tiled) {
        text += ", clipped to the " + std::to_string(TILE_SIDE) + "-pixel square at (" +
                std::to_string(tileLeft) + ", " + std::to_string(tileTop) + ")";
    }
    return text;
}

DrawnTwice drawnTwice(Backend backend, const DrawingFrame& frame, const Scene& scene) {
    return backend == Backend::CAIRO ? drawnTwiceOnCairo(frame, scene) : drawnTwiceOnSkia(frame, scene);
}

void drawInFrame(graphics::NativeRenderCommandGraphicsOutput& output, const DrawingFrame& frame,
                 const Scene& scene, DrawingImage& image) {
    if (!frame.tiled) {
        scene(output, image);
        return;
    }
    output.save();
    output.rectangle(frame.tileLeft, frame.tileTop, DrawingFrame::TILE_SIDE, DrawingFrame::TILE_SIDE);
    output.clip();
    scene(output, image);
    output.restore();
}

void drawImageContent(graphics::NativeRenderCommandGraphicsOutput& output) {
    // Quarters of four colours, one translucent, and a stripe across them.
    constexpr double HALF = DRAWING_IMAGE_SIDE / 2.0;
    const graphics::NativeRenderCommandColor quarters[] = {
            {0.9f, 0.2f, 0.1f, 1}, {0.1f, 0.8f, 0.3f, 1}, {0.2f, 0.3f, 0.9f, 0.6f}, {1, 1, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        output.doSetColor(quarters[i]);
        output.rectangle(HALF * (i % 2), HALF * (i / 2), HALF, HALF);
        output.fill();
    }
    output.doSetColor({0.9f, 0.8f, 0.1f, 1});
    output.rectangle(0, HALF - 2, DRAWING_IMAGE_SIDE, 4);
    output.fill();
}

// Measured by drawing the random drawings of the tests (RandomDrawing.h) with
// the plain library twice, the second time with each line of each path
// broken in two at a random point beyond the clip grown by 64 or by 1,024
// pixels, as the cut ends a line where it leaves the box and goes on along
// its edge: the same geometry, which only the library's rounding of what it
// is handed tells apart. cairo, which keeps points to 1/256 of a pixel, drew
// up to 8 pixels more than 8 levels apart and none more than 16; halving its
// curves there as well, up to 3 more than 24 and none more than 32. Skia,
// which keeps points as floats and outlines each line of a stroke on its
// own, drew up to 10 pixels more than 32 levels apart, 2 more than 48 and 1
// more than 64. Skia's curves must reach it as they were built: it
// rasterises a curve in at most a few dozen lines, so that the halves of a
// curve thousands of pixels long lie up to 2 pixels from the whole.
Rounding roundingOf(Backend backend) {
    return backend == Backend::CAIRO ? Rounding{32, 4} : Rounding{64, 4};
}

std::string Difference::text() const {
    if (pixelsBeyond == 0) {
        return "no pixel apart beyond the rounding";
    }
    return std::to_string(pixelsBeyond) + " pixels apart beyond the rounding, by up to " +
           std::to_string(mostLevels) + " levels, within (" + std::to_string(left) + ", " +
           std::to_string(top) + ") - (" + std::to_string(right) + ", " + std::to_string(bottom) + ")";
}

Difference differenceOf(const DrawnTwice& drawn, const DrawingFrame& frame, const Rounding& rounding) {
    Difference difference{0, 0, frame.width, frame.height, 0, 0};
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const size_t i = static_cast<size_t>(y) * frame.width + x;
            const int levels = levelsApart(drawn.throughOutput[i], drawn.plainly[i]);
            if (levels > rounding.levels) {
                ++difference.pixelsBeyond;
                difference.mostLevels = std::max(difference.mostLevels, levels);
                difference.left = std::min(difference.left, x);
                difference.top = std::min(difference.top, y);
                difference.right = std::max(difference.right, x + 1);
                difference.bottom = std::max(difference.bottom, y + 1);
            }
        }
    }
    return difference;
}

}  // namespace harlix::testing
