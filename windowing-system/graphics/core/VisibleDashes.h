#pragma once

#include "windowing-system/graphics/core/DevicePath.h"

namespace harlix::graphics {

// A backend's dasher walks all of the path it is handed, one dash at a time,
// and makes a piece of outline of each, and its rasteriser works along every
// row of the clip that a piece crosses. Along the path cut to the box of what
// can show, both backends keep a dashed stroke's work within bounds:
// - no more periods of the dash list run along the part of the path that can
//   show than it is pixels long: finer dashes could not each have a pixel to
//   be told apart by;
// - the periods cost no more than DASH_WORK_FLOOR, and DASH_WORK_PER_PIXEL
//   for each pixel of the path within the clip: those that can show in rows
//   of the clip crossed and points of outline made, since dashes of a line
//   far wider than they are long overlap one another by the thousand; those
//   beyond, which the dasher walks all the same, in what the backend makes
//   of a dash it cannot show.
// Where either bound is passed, every dash and gap is lengthened alike, with
// the offset, as stripes too fine to tell apart are widened. Dashes as long
// as a pixel on a line a few pixels wide, or as long as a wide line is wide,
// stay as they are.
struct DashesInView {
    // The periods of the dash list along the part of the path that can show,
    // within the clip grown by all the stroke reaches, and that part's length
    // in device pixels.
    double periods;
    double pixels;
    // The path's length within the clip, in device pixels.
    double pixelsInClip;
    // What a period that can show costs: rows of the clip its outline
    // crosses, and the points its outline is made of.
    double workPerPeriod;
    // The periods along the rest of the path, which cannot show, and what
    // one costs.
    double unseenPeriods;
    double workPerUnseenPeriod;
};

constexpr double DASH_WORK_FLOOR = 32768;
constexpr double DASH_WORK_PER_PIXEL = 16;

// How many times longer the dashes are drawn: 1 when they stay as they are.
double dashLengthening(const DashesInView& dashes);

// What a backend's dashes cost: a period that can show, and one that cannot.
struct DashCosts {
    double workPerPeriod;
    double workPerUnseenPeriod;
};

// How many times longer the dashes of the period (in user units) are drawn
// along the path handed to the dasher, which lies within `box`: measured in
// `shown`, the clip's extents grown by all the stroke reaches, and in `clip`,
// the clip's extents.
double dashLengtheningAlong(const DevicePath& path, const DeviceBox& clip, const DeviceBox& shown,
                            const DeviceBox& box, const LinearMap& toUser, double period,
                            const DashCosts& costs);

}  // namespace harlix::graphics
