#pragma once

#include <cairo.h>

#include <optional>

#include "windowing-system/graphics/cairo/DevicePathBounds.h"
#include "windowing-system/graphics/core/DevicePath.h"

namespace harlix::graphics {

// What the Cairo output fills, clips to and strokes is cut to the box round
// what its target can show (ViewCut.h), and a stroke is drawn with the width,
// miter limit and dashes that box bounds.
//
// The box is the square of LONGEST_SPAN pixels round the clip's extents: a
// drawing whose path lies within it, with lines no wider than it leaves room
// for and no dashes, is handed to cairo exactly as it is. A stroke reaches at
// most a quarter of the box's margin round the clip, 32,000 pixels round a
// window: a line reaching farther is narrowed to reach that far, and a miter
// limit letting joins reach farther is lowered to let them reach that far.
// What lies beyond the box cannot show. A dashed stroke is cut closer, to
// what it can show and room for the length of the rest.

// What a drawing does with the path it draws.
enum class Afterwards {
    // A fill, a stroke or a clip ends the path.
    PathEnded,
    // Their preserving forms keep it, and get it back as it was built.
    PathKept,
};

// Where the context's drawings can show: the clip's extents in device space,
// and the box round them, none for a clip too large to leave a box room
// (ViewCut.h).
struct ClipView {
    DeviceBox clip;
    std::optional<DeviceBox> box;

    static ClipView of(cairo_t* cr);
};

// While it lives, a mesh pattern set as the source draws only the pieces of
// its patches that can show (PatchCut.h), as a mesh of its own set under the
// transform the pattern was set under; the source comes back when it goes.
// Any other source, and a mesh within reach of the clip, is left as it is.
class SourceInView {
public:
    // `placedUnder` is the transform the source was set under.
    SourceInView(cairo_t* cr, cairo_pattern_t* source, const cairo_matrix_t& placedUnder,
                 const ClipView& view)
        : cr(cr) {
        if (source != nullptr && view.box && cairo_pattern_get_type(source) == CAIRO_PATTERN_TYPE_MESH) {
            cutMesh(source, placedUnder, view.clip);
        }
    }
    ~SourceInView() {
        if (cut != nullptr) {
            putBack();
        }
    }
    SourceInView(const SourceInView&) = delete;
    SourceInView& operator=(const SourceInView&) = delete;

private:
    void cutMesh(cairo_pattern_t* source, const cairo_matrix_t& placedUnder, const DeviceBox& clip);
    void putBack();

    cairo_t* const cr;
    cairo_pattern_t* cut = nullptr;
};

// While it lives, the path is cut for a fill or a clip.
class AreaInView {
public:
    AreaInView(cairo_t* cr, const ClipView& view, const DevicePathBounds& bounds, Afterwards afterwards)
        : cr(cr) {
        if (view.box && !bounds.within(*view.box)) {
            cutPath(*view.box, afterwards);
        }
    }
    ~AreaInView() {
        if (kept) {
            putBack();
        }
    }
    AreaInView(const AreaInView&) = delete;
    AreaInView& operator=(const AreaInView&) = delete;

private:
    void cutPath(const DeviceBox& box, Afterwards afterwards);
    void putBack();

    cairo_t* const cr;
    std::optional<DevicePath> kept;
};

// While it lives, the path is cut for a stroke with the line width asked
// (cairo holds at most WIDEST_WIDTH_WHILE_BUILDING of it while the path is
// built), and the context strokes with the width, miter limit and dashes
// bounded; they come back when it goes.
class StrokeInView {
public:
    // cairo misplaces the points of a path built while its line width is
    // 2^23 units or more: a move to (1, 2) lands on a corner of device
    // space. It is given no wider a width than this until a stroke.
    static constexpr double WIDEST_WIDTH_WHILE_BUILDING = 4194304;

    StrokeInView(cairo_t* cr, const ClipView& view, const DevicePathBounds& bounds, double lineWidth,
                 Afterwards afterwards);
    ~StrokeInView();
    StrokeInView(const StrokeInView&) = delete;
    StrokeInView& operator=(const StrokeInView&) = delete;

private:
    cairo_t* const cr;
    std::optional<DevicePath> kept;
    bool styled = false;
};

}  // namespace harlix::graphics
