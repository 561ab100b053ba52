#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "windowing-system/graphics/core/NativeRenderCommandGraphicsOutput.h"

// Drawings through the output interface that either backend draws, for the
// checks that a drawing shows the same wherever and however it is drawn:
// drawn in tiles as when drawn whole, running far out as when cut short,
// scrolled into view as when drawn in view.
namespace harlix::testing {

using Drawing = std::function<void(graphics::NativeRenderCommandGraphicsOutput&)>;

struct SceneCase {
    const char* name;
    Drawing draw;
};

// The side of the square frames the scenes are drawn in.
constexpr int SCENE_SIDE = 96;
// The side of a tile, as a window redraws small damaged areas.
constexpr int TILE_SIDE = 16;

// Wide strokes with each join and beyond their limit, dashed strokes, and
// fills of curves and crossing edges, in translucent colours.
std::span<const SceneCase> tiledScenes();

// Draws `draw` under a clip of each TILE_SIDE square of the frame in turn,
// each clip set and undone round the drawing.
void drawInTiles(graphics::NativeRenderCommandGraphicsOutput& output, const Drawing& draw);

// Geometry that runs from the target out to a reach on either side.
struct FarCase {
    const char* name;
    std::function<void(graphics::NativeRenderCommandGraphicsOutput&, double reach)> draw;
};

// One of them running far out, 2e5 or 1e6 pixels, on a small target or one of
// a window's size, and the same cut short where it leaves the target.
struct FarDrawing {
    FarCase scene;
    double reach;
    int width;
    int height;

    Drawing reachingFar() const;
    Drawing cutShort() const;
    std::string name() const;
};
std::vector<FarDrawing> farDrawings();

// A plot of curves and lines drawn `offset` units right of the origin of
// user space and brought into view by a translation of -offset. Its points
// are whole numbers: floats hold them exactly far out.
void drawPlotAt(graphics::NativeRenderCommandGraphicsOutput& output, double offset);

}  // namespace harlix::testing
