#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "windowing-system/graphics/core/DevicePath.h"
#include "windowing-system/graphics/core/PathCurve.h"

namespace harlix::graphics {

// A pixel round the clip for the edge of antialiasing, and one for the
// backends' rounding of what they are handed.
constexpr double MARGIN_PIXELS = 2;

// The square of `span` pixels round the clip's extents; none for a clip too
// large to leave it a margin as wide as the clip (a document's page of
// millions of units).
std::optional<DeviceBox> squareAround(const DeviceBox& clip, double span);

// The square round the clip within which both backends draw a path right and
// at the cost of what it shows. cairo rasterises an edge whose spans along x
// and y multiply to more than about 3.6e10 square pixels wrongly, and takes
// seconds over an edge near the end of its device space, 2^23 pixels out;
// within the square no edge spans more than it, and a curve is flattened in
// at most a few thousand lines. All of a frame's geometry but what runs tens
// of thousands of pixels beyond the target lies within it.
constexpr double LONGEST_SPAN = 131072;

// What the backends hand their rasterisers is cut to a box around what the
// target can show: the clip's extents grown by how far the drawing reaches,
// and further, as far as the backend draws right. Within that box a path
// stays exactly as it was built; what runs beyond it is laid onto the box's
// edge, where nothing drawn along it can reach the clip. So a drawing shows
// in the target what it showed, and a path millions of pixels long costs what
// its part near the target costs.
//
// A fill or a clip is cut as each of its subpaths, closed, would be clipped
// to the box: every point beyond it moves onto its nearest point of the box,
// and a line that crosses a side's line bends there. Within the box, every
// point keeps the winding it had. A stroke's path is laid onto the box in the
// same way, and a subpath that never comes within reach of the clip is left
// out. A line bent onto the box is shorter than the one it stands for: where
// the stroke is dashed, the length it lost is given back by spikes into the
// box's margin, from where the path comes back into the box, so that its
// dashes there keep
// their phase.
//
// Curves within the box stay as they are; those across its edge are halved
// until their pieces lie within it or beyond it (or kept whole, where asked),
// and those beyond count as the backend's dasher measures them.
//
// A dashed stroke is cut close to what can show (dashedStrokeBox), so that
// the dasher walks little more than the dashes that show: what runs beyond
// comes back as its length modulo the period.
enum class CutDrawing {
    // A fill or a clip: what is drawn lies within the path.
    Area,
    // A stroke: what is drawn lies within the box's margin of the path.
    Stroke,
};

struct ViewCutRequest {
    CutDrawing drawing;
    // Everything handed on lies within it.
    DeviceBox box;
    // For a stroke: the clip's extents grown by how far the stroke reaches,
    // which the spikes stay out of.
    DeviceBox shown = {0, 0, 0, 0};
    // How a stroke's dashes measure a device vector: the inverse of the
    // transform's linear part.
    LinearMap toUser = {};
    // How the dasher flattens a curve to measure it; none for a stroke
    // without dashes, whose lengths do not matter.
    std::optional<CurveFlattening> flattening = std::nullopt;
    // For an undashed stroke: a curve that may show and lies within this box
    // is handed on whole, where the backend strokes a piece of it otherwise
    // than the same part of the whole.
    std::optional<DeviceBox> curvesWholeWithin = std::nullopt;
};

// One element of a cut path, and the element of the path it is unchanged, if
// any.
struct CutElement {
    PathElement element;
    std::ptrdiff_t source;

    static constexpr std::ptrdiff_t MADE = -1;
};

class CutPath {
public:
    // The elements, with the length each stretch laid onto the box lost given
    // back for dashes of the period (in user units; 0 without dashes).
    std::vector<CutElement> withDashPeriod(double period) const;
    // The elements alone.
    DevicePath path() const;

private:
    friend class PathCutter;

    // Where the path comes back into the box after a stretch laid onto it: the
    // element index it comes back before, the user length lost, and the point
    // and the way into the box.
    struct LostLength {
        size_t before;
        double length;
        PathPoint at;
        PathPoint inward;
    };

    std::vector<CutElement> elements;
    std::vector<LostLength> lost;
    LinearMap toUser = {};
    // How far into the box a spike may reach, in device pixels.
    double margin = 0;
};

// The box a dashed stroke is cut to: `shown`, grown by a few thousand pixels,
// or by as much room as the spikes that give back the length of what
// runs beyond it need (they reach half a period, at most `periodPixels` long
// in device pixels, out and back), within `outer`.
DeviceBox dashedStrokeBox(const DeviceBox& shown, double periodPixels, const DeviceBox& outer);

// The path cut to the request's box, or none when it is handed on as it is:
// an area that lies within the box, a stroke within reach of the clip.
std::optional<CutPath> cutToBox(const DevicePath& path, const ViewCutRequest& request);

// A length of a path, in user units and in device pixels.
struct PathLength {
    double user = 0;
    double pixels = 0;
};

// The length of the path within a box, within a box inside it, and in all.
struct PathLengths {
    PathLength outer;
    PathLength inner;
    // All of it.
    PathLength whole;
};
PathLengths lengthsWithin(const DevicePath& path, const DeviceBox& outer, const DeviceBox& inner,
                          const LinearMap& toUser);

}  // namespace harlix::graphics
