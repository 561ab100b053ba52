#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"

// A drawing drawn on two targets alike, once through a backend's output and
// once by the plain library, cairo or Skia, with the paths and paints the
// output hands it: what the cut to the box of what can show and the bound on
// dashes change shows up as pixels apart, to be told from the library's own
// rounding (Rounding below).
namespace harlix::testing {

enum class Backend { CAIRO, SKIA };

const char* nameOf(Backend backend);

// The target: its size, and a square the drawing is clipped to, if any, as a
// window redraws a small damaged area.
struct DrawingFrame {
    static constexpr int TILE_SIDE = 16;

    int width;
    int height;
    bool tiled = false;
    int tileLeft = 0;
    int tileTop = 0;

    std::string text() const;
};

// What a backend gives a drawing beside its output: an off-screen image of a
// few colours, and the same image as the source of what is drawn.
constexpr int DRAWING_IMAGE_SIDE = 24;

// The image's colours, drawn into it through its own output.
void drawImageContent(graphics::NativeRenderCommandGraphicsOutput& output);

class DrawingImage {
public:
    virtual graphics::NativeRenderCommandOffScreenImage* offScreenImage() = 0;
    // The image repeated, its origin at (x, y) in user space: a surface
    // pattern set on cairo's context, as the Java side sets one, and on
    // Skia's the paint's shader.
    virtual void setAsSource(graphics::NativeRenderCommandGraphicsOutput& output, double x, double y) = 0;

protected:
    ~DrawingImage() = default;
};

using Scene = std::function<void(graphics::NativeRenderCommandGraphicsOutput&, DrawingImage&)>;

// The pixels of the two targets, both opaque black before, as 0xAARRGGBB
// words row by row.
struct DrawnTwice {
    std::vector<uint32_t> throughOutput;
    std::vector<uint32_t> plainly;
};

DrawnTwice drawnTwice(Backend backend, const DrawingFrame& frame, const Scene& scene);

// Each backend's, in a file of its own.
DrawnTwice drawnTwiceOnCairo(const DrawingFrame& frame, const Scene& scene);
DrawnTwice drawnTwiceOnSkia(const DrawingFrame& frame, const Scene& scene);

// Draws the scene within the frame's tile, if it has one.
void drawInFrame(graphics::NativeRenderCommandGraphicsOutput& output, const DrawingFrame& frame,
                 const Scene& scene, DrawingImage& image);

// How far a library's drawing of some geometry lies from its own drawing of
// the same geometry handed to it otherwise: at most `pixels` pixels differ by
// more than `levels` levels of a channel.
struct Rounding {
    int levels;
    int pixels;
};

Rounding roundingOf(Backend backend);

// Where and by how much the two drawings differ, beyond the levels a rounding
// allows.
struct Difference {
    int pixelsBeyond;
    int mostLevels;
    // The box holding the pixels beyond, in target pixels; empty without any.
    int left;
    int top;
    int right;
    int bottom;

    bool within(const Rounding& rounding) const { return pixelsBeyond <= rounding.pixels; }
    std::string text() const;
};

Difference differenceOf(const DrawnTwice& drawn, const DrawingFrame& frame, const Rounding& rounding);

}  // namespace harlix::testing
