#include "graphics/ViewScenes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace harlix::testing {

namespace {

using graphics::NativeRenderCommandColor;
using graphics::NativeRenderCommandGraphicsOutput;
using Point = std::pair<double, double>;

constexpr unsigned CAP_BUTT = 0;
constexpr unsigned CAP_ROUND = 1;
constexpr unsigned JOIN_MITER = 0;
constexpr unsigned JOIN_ROUND = 1;
constexpr unsigned JOIN_BEVEL = 2;
constexpr int EVEN_ODD = 1;

const NativeRenderCommandColor ORANGE{0.9f, 0.5f, 0.1f, 0.8f};
const NativeRenderCommandColor TEAL{0.1f, 0.7f, 0.6f, 0.7f};

void polyline(NativeRenderCommandGraphicsOutput& output, std::initializer_list<Point> points) {
    bool first = true;
    for (const auto& [x, y] : points) {
        first ? output.moveTo(x, y) : output.lineTo(x, y);
        first = false;
    }
}

Drawing wideZigzag(double width, unsigned join, double miterLimit) {
    return [width, join, miterLimit](NativeRenderCommandGraphicsOutput& output) {
        output.doSetColor(ORANGE);
        output.setLineWidth(width);
        output.setLineJoin(join);
        output.setMiterLimit(miterLimit);
        output.setLineCap(CAP_BUTT);
        polyline(output, {{8, 70}, {34, 12}, {60, 78}, {88, 20}});
        output.stroke();
    };
}

const SceneCase TILED_SCENES[] = {
        {"BevelJoins60Wide", wideZigzag(60, JOIN_BEVEL, 10)},
        {"BevelJoins150Wide", wideZigzag(150, JOIN_BEVEL, 10)},
        {"RoundJoins60Wide", wideZigzag(60, JOIN_ROUND, 10)},
        // The sharpest turn needs a limit of 2.2.
        {"MiterJoinsWithinTheirLimit", wideZigzag(40, JOIN_MITER, 10)},
        {"MiterJoinsBeyondTheirLimit", wideZigzag(40, JOIN_MITER, 1.5)},
        {"DashedWideCurveWithRoundCaps",
         [](NativeRenderCommandGraphicsOutput& output) {
             output.doSetColor(TEAL);
             output.setLineWidth(14);
             output.setLineCap(CAP_ROUND);
             const double dashes[] = {16, 8};
             output.setDash(dashes, 2, 5);
             output.moveTo(10, 80);
             output.curveTo(30, -20, 70, 120, 90, 10);
             output.stroke();
         }},
        {"DashedThinLines",
         [](NativeRenderCommandGraphicsOutput& output) {
             output.doSetColor(TEAL);
             output.setLineWidth(1);
             const double dashes[] = {2, 2};
             output.setDash(dashes, 2, 0);
             polyline(output, {{0, 5.5}, {96, 5.5}});
             polyline(output, {{3, 90}, {93, 7}});
             output.arc(48, 48, 30, 0, 5);
             output.stroke();
         }},
        {"FilledCurvesAndCrossings",
         [](NativeRenderCommandGraphicsOutput& output) {
             output.doSetColor(ORANGE);
             output.setFillRule(EVEN_ODD);
             polyline(output, {{48, 2}, {76, 90}, {4, 34}, {92, 34}, {20, 90}});
             output.closePath();
             output.arc(30, 60, 22, 0, 2 * std::numbers::pi);
             output.fill();
         }},
};

// A line along y = x, shifted down by `shift`, from -reach to reach.
void slantedLine(NativeRenderCommandGraphicsOutput& output, double reach, double shift) {
    output.moveTo(-reach, -reach + shift);
    output.lineTo(reach, reach + shift);
}

const FarCase FAR_SCENES[] = {
        {"DashedLineAcross",
         [](NativeRenderCommandGraphicsOutput& output, double reach) {
             output.doSetColor(TEAL);
             output.setLineWidth(1);
             // Starting a multiple of the period left of the origin.
             const double dashes[] = {2, 2};
             output.setDash(dashes, 2, 0);
             polyline(output, {{-reach, 5.5}, {reach, 5.5}});
             output.stroke();
         }},
        {"DashedSlantedLine",
         [](NativeRenderCommandGraphicsOutput& output, double reach) {
             output.doSetColor(TEAL);
             output.setLineWidth(3);
             const double dashes[] = {6, 3};
             output.setDash(dashes, 2, 0);
             // Along (4, 3) through (0, 2), from whole periods before it, at
             // points floats hold exactly.
             const double before = 9 * std::round(reach / 45);
             output.moveTo(-4 * before, -3 * before + 2);
             output.lineTo(4 * reach / 5, 3 * reach / 5 + 2);
             output.stroke();
         }},
        {"SlantedBand",
         [](NativeRenderCommandGraphicsOutput& output, double reach) {
             output.doSetColor(ORANGE);
             slantedLine(output, reach, 0);
             output.lineTo(reach, reach + 30);
             output.lineTo(-reach, -reach + 30);
             output.closePath();
             output.fill();
         }},
        {"SlantedStroke",
         [](NativeRenderCommandGraphicsOutput& output, double reach) {
             output.doSetColor(ORANGE);
             output.setLineWidth(30);
             slantedLine(output, reach, 3);
             output.stroke();
         }},
};

}  // namespace

std::span<const SceneCase> tiledScenes() {
    return TILED_SCENES;
}

void drawInTiles(NativeRenderCommandGraphicsOutput& output, const Drawing& draw) {
    for (int top = 0; top < SCENE_SIDE; top += TILE_SIDE) {
        for (int left = 0; left < SCENE_SIDE; left += TILE_SIDE) {
            output.save();
            output.rectangle(left, top, TILE_SIDE, TILE_SIDE);
            output.clip();
            draw(output);
            output.restore();
        }
    }
}

Drawing FarDrawing::reachingFar() const {
    return [scene = scene, reach = reach](NativeRenderCommandGraphicsOutput& output) {
        scene.draw(output, reach);
    };
}

Drawing FarDrawing::cutShort() const {
    // Beyond the target either way, a multiple of the dashed lines' period.
    const double reachBeyond = 36.0 * std::max(width, height);
    return [scene = scene, reachBeyond](NativeRenderCommandGraphicsOutput& output) {
        scene.draw(output, reachBeyond);
    };
}

std::string FarDrawing::name() const {
    return std::string(scene.name) + "_To" + std::to_string(static_cast<int>(reach)) + "_On" +
           std::to_string(width) + "x" + std::to_string(height);
}

std::vector<FarDrawing> farDrawings() {
    std::vector<FarDrawing> drawings;
    for (const FarCase& scene : FAR_SCENES) {
        for (double reach : {2e5, 1e6}) {
            drawings.push_back({scene, reach, 32, 24});
            drawings.push_back({scene, reach, 1920, 1080});
        }
    }
    return drawings;
}

void drawPlotAt(NativeRenderCommandGraphicsOutput& output, double offset) {
    output.translate(-offset, 0);
    output.doSetColor(TEAL);
    output.setLineWidth(2.5);
    output.setLineJoin(JOIN_ROUND);
    output.moveTo(offset, 48);
    for (int i = 1; i <= 48; ++i) {
        output.lineTo(offset + 2 * i, 48 + 30 * std::sin(i * 0.37));
    }
    output.stroke();
    output.doSetColor(ORANGE);
    output.setLineWidth(6);
    output.moveTo(offset + 4, 90);
    output.curveTo(offset + 30, 10, offset + 60, 110, offset + 92, 20);
    output.stroke();
    output.moveTo(offset + 44, 60);
    output.curveTo(offset + 50, 38, offset + 80, 44, offset + 76, 66);
    output.curveTo(offset + 70, 84, offset + 48, 78, offset + 44, 60);
    output.fill();
}

}  // namespace harlix::testing
