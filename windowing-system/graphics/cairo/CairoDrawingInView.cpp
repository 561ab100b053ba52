#include "windowing-system/graphics/cairo/CairoDrawingInView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <numeric>
#include <vector>

#include "windowing-system/graphics/cairo/CairoDevicePath.h"
#include "windowing-system/graphics/core/PatchCut.h"
#include "windowing-system/graphics/core/ViewCut.h"
#include "windowing-system/graphics/core/VisibleDashes.h"

namespace harlix::graphics {

namespace {

// How many points cairo's pen has for a circle of the radius, in device
// pixels, at the tolerance: each side lies within the tolerance of the circle.
double penPoints(double radius, double tolerance) {
    if (!(tolerance < radius)) {
        return 4;
    }
    return std::ceil(2 * std::numbers::pi / std::acos(1 - tolerance / radius));
}

// How far the transform stretches a unit along x and along y of device space.
struct RowStretch {
    double x;
    double y;

    double largest() const { return std::max(x, y); }
};

RowStretch rowStretchOf(cairo_t* cr) {
    const LinearMap m = userToDevice(cr);
    return {std::hypot(m.xx, m.xy), std::hypot(m.yx, m.yy)};
}

// The line width and miter limit a stroke is drawn with: those set, but a
// line reaching farther than the box leaves room for is narrowed to reach
// that far, and a limit letting miters reach farther is lowered to let them
// reach that far. How far the stroke reaches, in units of its width, as cairo
// reckons it: half the width, more for square caps and miters.
struct StrokeStyle {
    double width;
    double miterLimit;
    double capExpansion;
    double expansion;

    StrokeStyle(cairo_t* cr, double lineWidth, const RowStretch& stretch, std::optional<double> farthest)
        : width(lineWidth),
          miterLimit(cairo_get_miter_limit(cr)),
          capExpansion(cairo_get_line_cap(cr) == CAIRO_LINE_CAP_SQUARE ? std::numbers::sqrt2 / 2 : 0.5) {
        const bool miters = cairo_get_line_join(cr) == CAIRO_LINE_JOIN_MITER;
        if (farthest && capExpansion * width * stretch.largest() > *farthest) {
            width = *farthest / (capExpansion * stretch.largest());
        }
        if (farthest && miters && std::numbers::sqrt2 * miterLimit * width * stretch.largest() > *farthest) {
            miterLimit = *farthest / (std::numbers::sqrt2 * width * stretch.largest());
        }
        expansion = miters ? std::max(capExpansion, std::numbers::sqrt2 * miterLimit) : capExpansion;
    }
};

// The larger side of the context's target: that of an image, else that of the
// clip.
double targetSideOf(cairo_t* cr, const DeviceBox& clip) {
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) {
        return std::max(cairo_image_surface_get_width(target), cairo_image_surface_get_height(target));
    }
    return std::max(clip.width(), clip.height());
}

// What a period of the dashes of the stroke costs cairo (VisibleDashes.h):
// each side of a dash crosses as many rows as the line is wide, and round
// ends take its pen, other ends a few points; nothing where they cannot
// overwork.
double dashWorkOf(cairo_t* cr, const DeviceBox& clip, const StrokeStyle& style, const RowStretch& stretch,
                  double periodPixels) {
    const double lineWidthPixels = style.width * stretch.largest();
    const bool round = cairo_get_line_cap(cr) == CAIRO_LINE_CAP_ROUND;
    if (!dashesMayOverwork(lineWidthPixels, periodPixels, round, targetSideOf(cr, clip))) {
        return 0;
    }
    const double ends = round ? penPoints(lineWidthPixels / 2, cairo_get_tolerance(cr)) : 4;
    return 1 + 2 * std::min(lineWidthPixels + 1, clip.height() + 1) + ends;
}

// The patch of a mesh pattern, in the pattern's space.
MeshPatch patchOf(cairo_pattern_t* mesh, unsigned index) {
    MeshPatch patch{};
    // The corners and sides in order: C0, side 0 to C1, side 1 to C2, side 2
    // to C3, side 3 back to C0; cairo hands lines back as curves.
    PathPoint sides[13]{};
    cairo_path_t* path = cairo_mesh_pattern_get_path(mesh, index);
    int point = 0;
    for (int i = 0; path->status == CAIRO_STATUS_SUCCESS && i < path->num_data;
         i += path->data[i].header.length) {
        for (int p = 1; p < path->data[i].header.length && point < 13; ++p) {
            sides[point++] = {path->data[i + p].point.x, path->data[i + p].point.y};
        }
    }
    cairo_path_destroy(path);
    for (int i = 0; i < 4; ++i) {
        patch.net[0][i] = sides[i];
        patch.net[i][3] = sides[3 + i];
        patch.net[3][3 - i] = sides[6 + i];
        patch.net[3 - i][0] = sides[9 + i];
    }
    const int inner[4][2] = {{1, 1}, {1, 2}, {2, 2}, {2, 1}};
    for (unsigned i = 0; i < 4; ++i) {
        PathPoint& p = patch.net[inner[i][0]][inner[i][1]];
        cairo_mesh_pattern_get_control_point(mesh, index, i, &p.x, &p.y);
        MeshPatch::Colour& c = patch.colours[i];
        cairo_mesh_pattern_get_corner_color_rgba(mesh, index, i, &c.red, &c.green, &c.blue, &c.alpha);
    }
    return patch;
}

void addPatch(cairo_pattern_t* mesh, const MeshPatch& patch) {
    const auto& n = patch.net;
    cairo_mesh_pattern_begin_patch(mesh);
    cairo_mesh_pattern_move_to(mesh, n[0][0].x, n[0][0].y);
    cairo_mesh_pattern_curve_to(mesh, n[0][1].x, n[0][1].y, n[0][2].x, n[0][2].y, n[0][3].x, n[0][3].y);
    cairo_mesh_pattern_curve_to(mesh, n[1][3].x, n[1][3].y, n[2][3].x, n[2][3].y, n[3][3].x, n[3][3].y);
    cairo_mesh_pattern_curve_to(mesh, n[3][2].x, n[3][2].y, n[3][1].x, n[3][1].y, n[3][0].x, n[3][0].y);
    cairo_mesh_pattern_curve_to(mesh, n[2][0].x, n[2][0].y, n[1][0].x, n[1][0].y, n[0][0].x, n[0][0].y);
    const int inner[4][2] = {{1, 1}, {1, 2}, {2, 2}, {2, 1}};
    for (unsigned i = 0; i < 4; ++i) {
        const PathPoint& p = n[inner[i][0]][inner[i][1]];
        cairo_mesh_pattern_set_control_point(mesh, i, p.x, p.y);
        const MeshPatch::Colour& c = patch.colours[i];
        cairo_mesh_pattern_set_corner_color_rgba(mesh, i, c.red, c.green, c.blue, c.alpha);
    }
    cairo_mesh_pattern_end_patch(mesh);
}

}  // namespace

void SourceInView::cutMesh(cairo_pattern_t* source, const cairo_matrix_t& placedUnder,
                           const DeviceBox& clip) {
    cairo_matrix_t toPattern;
    cairo_pattern_get_matrix(source, &toPattern);
    cairo_matrix_t toDevice = toPattern;
    if (cairo_matrix_invert(&toDevice) != CAIRO_STATUS_SUCCESS) {
        return;
    }
    cairo_matrix_multiply(&toDevice, &toDevice, &placedUnder);
    const std::function<PathPoint(PathPoint)> onDevice = [&toDevice](PathPoint p) {
        cairo_matrix_transform_point(&toDevice, &p.x, &p.y);
        return p;
    };
    unsigned count = 0;
    cairo_mesh_pattern_get_patch_count(source, &count);
    std::vector<MeshPatch> pieces;
    bool anyCut = false;
    for (unsigned i = 0; i < count; ++i) {
        const MeshPatch patch = patchOf(source, i);
        if (std::optional<std::vector<MeshPatch>> cutPatch =
                    patchCutToView(patch, onDevice, clip.grownBy(MARGIN_PIXELS))) {
            anyCut = true;
            pieces.insert(pieces.end(), cutPatch->begin(), cutPatch->end());
        } else {
            pieces.push_back(patch);
        }
    }
    if (!anyCut) {
        return;
    }
    cut = cairo_pattern_create_mesh();
    for (const MeshPatch& piece : pieces) {
        addPatch(cut, piece);
    }
    cairo_pattern_set_matrix(cut, &toPattern);
    cairo_matrix_t current;
    cairo_get_matrix(cr, &current);
    cairo_save(cr);
    cairo_set_matrix(cr, &placedUnder);
    cairo_set_source(cr, cut);
    cairo_set_matrix(cr, &current);
}

void SourceInView::putBack() {
    cairo_restore(cr);
    cairo_pattern_destroy(cut);
}

ClipView ClipView::of(cairo_t* cr) {
    const DeviceBox clip = deviceClipExtents(cr);
    return {clip, squareAround(clip, LONGEST_SPAN)};
}

void AreaInView::cutPath(const DeviceBox& box, Afterwards afterwards) {
    DevicePath path = devicePathOf(cr);
    const std::optional<CutPath> cut = cutToBox(path, {.drawing = CutDrawing::Area, .box = box});
    if (!cut) {
        return;
    }
    setDevicePath(cr, cut->withDashPeriod(0));
    if (afterwards == Afterwards::PathKept) {
        kept = std::move(path);
    }
}

void AreaInView::putBack() {
    setDevicePath(cr, *kept);
}

StrokeInView::StrokeInView(cairo_t* cr, const ClipView& view, const DevicePathBounds& bounds,
                           double lineWidth, Afterwards afterwards)
    : cr(cr) {
    const RowStretch stretch = rowStretchOf(cr);
    const std::optional<double> farthest =
            view.box ? std::optional((LONGEST_SPAN - std::max(view.clip.width(), view.clip.height())) / 4)
                     : std::nullopt;
    const StrokeStyle style(cr, lineWidth, stretch, farthest);
    const bool asIs =
            style.width == cairo_get_line_width(cr) && style.miterLimit == cairo_get_miter_limit(cr);
    if (!asIs) {
        cairo_save(cr);
        styled = true;
        cairo_set_line_width(cr, style.width);
        cairo_set_miter_limit(cr, style.miterLimit);
    }
    const int dashCount = cairo_get_dash_count(cr);
    if (!view.box || (dashCount == 0 && bounds.within(*view.box))) {
        return;
    }
    const DeviceBox shown = view.clip.grownBy(style.expansion * style.width * stretch.x + MARGIN_PIXELS,
                                              style.expansion * style.width * stretch.y + MARGIN_PIXELS);
    const LinearMap toUser = deviceToUserLinear(cr);
    std::vector<double> dashes(static_cast<size_t>(dashCount));
    double offset = 0;
    double period = 0;
    if (dashCount > 0) {
        cairo_get_dash(cr, dashes.data(), &offset);
        // cairo repeats an odd list once more to make its period.
        period = std::accumulate(dashes.begin(), dashes.end(), 0.0) * (dashCount % 2 == 1 ? 2 : 1);
    }
    const double periodPixels = period * userToDevice(cr).largestStretch();
    const DeviceBox box = dashCount > 0 ? dashedStrokeBox(shown, periodPixels, *view.box) : *view.box;
    DevicePath path = devicePathOf(cr);
    const std::optional<CutPath> cut = cutToBox(
            path,
            {
                    .drawing = CutDrawing::Stroke,
                    .box = box,
                    .shown = shown,
                    .toUser = toUser,
                    .flattening =
                            dashCount > 0
                                    ? std::optional(CurveFlattening{
                                              .flatness = CurveFlattening::Flatness::ControlPointsNearChord,
                                              .tolerance = cairo_get_tolerance(cr)})
                                    : std::nullopt,
            });
    if (dashCount > 0) {
        const double lengthening =
                dashLengtheningAlong(cut ? cut->path() : path, view.clip, shown, toUser, period,
                                     dashWorkOf(cr, view.clip, style, stretch, periodPixels));
        if (lengthening != 1) {
            if (!styled) {
                cairo_save(cr);
                styled = true;
            }
            for (double& dash : dashes) {
                dash *= lengthening;
            }
            cairo_set_dash(cr, dashes.data(), dashCount, offset * lengthening);
            period *= lengthening;
        }
    }
    if (cut) {
        setDevicePath(cr, cut->withDashPeriod(period));
        if (afterwards == Afterwards::PathKept) {
            kept = std::move(path);
        }
    }
}

StrokeInView::~StrokeInView() {
    if (kept) {
        setDevicePath(cr, *kept);
    }
    if (styled) {
        cairo_restore(cr);
    }
}

}  // namespace harlix::graphics
