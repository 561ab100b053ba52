#pragma once

#include <string>
#include <vector>

#include "graphics/DrawingChoices.h"
#include "graphics/DrawnTwice.h"

// Random drawings through the output interface: fills, clips and strokes of
// paths of lines, curves, arcs and dots, in colours, gradients and images,
// under transforms that translate, turn, scale and scroll far user space into
// view, within the limits where cairo and Skia themselves draw right and
// cheaply (RandomDrawing.cpp). Drawn through an output and through the plain
// library, they show what the layer in front of the library changes.
namespace harlix::testing {

enum class DrawingOp {
    SAVE,
    RESTORE,
    TRANSLATE,
    ROTATE,
    SCALE,
    MOVE_TO,
    LINE_TO,
    CURVE_TO,
    ARC,
    ARC_NEGATIVE,
    RECTANGLE,
    CLOSE_PATH,
    SET_LINE_WIDTH,
    SET_LINE_CAP,
    SET_LINE_JOIN,
    SET_MITER_LIMIT,
    // The offset, then the dashes.
    SET_DASH,
    SET_FILL_RULE,
    // Red, green, blue, alpha.
    SET_COLOR,
    // The gradient's geometry, then offset, red, green, blue and alpha of
    // each stop.
    SET_LINEAR_GRADIENT,
    SET_RADIAL_GRADIENT,
    // Where the image's origin lies in user space.
    SET_IMAGE_SOURCE,
    FILL,
    FILL_PRESERVE,
    STROKE,
    CLIP,
    PAINT,
    // The image placed at a point in user space.
    PAINT_IMAGE,
};

struct DrawingStep {
    DrawingOp op;
    std::vector<double> values;
};

struct RandomDrawing {
    DrawingFrame frame;
    std::vector<DrawingStep> steps;

    void drawOn(graphics::NativeRenderCommandGraphicsOutput& output, DrawingImage& image) const;
    Scene scene() const;
    // The frame, then one call to the output a line, each number exact.
    std::string text() const;
};

// A frame the tests draw on: mostly one of a few window sizes, now and then
// a tile of one.
DrawingFrame randomFrame(DrawingChoices& choices);
// The frame, at times clipped to a tile at a random place.
DrawingFrame withRandomTile(DrawingChoices& choices, DrawingFrame frame);

RandomDrawing randomDrawing(DrawingChoices& choices, const DrawingFrame& frame);

}  // namespace harlix::testing
