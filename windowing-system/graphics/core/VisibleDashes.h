#pragma once

#include "windowing-system/graphics/core/DevicePath.h"

namespace harlix::graphics {

// A dashed stroke is cut close to what can show (ViewCut.h), so its dasher
// walks about as many dashes as show. Dashes can still cost out of all
// proportion to what they show, and both backends bound them along the part
// of the path that can show:
// - no more periods of the dash list run along it than it is pixels long,
//   nor along all the path the dasher walks: finer dashes could not each
//   have a pixel to be told apart by;
// - the periods cost no more than DASH_WORK_FLOOR, and DASH_WORK_PER_PIXEL
//   for each pixel of the path within the clip, in rows of the clip their
//   outline crosses and points of it: dashes of a line far wider than they
//   are long overlap one another by the thousand, and a round end is a pen of
//   more points the wider the line.
// Where either bound is passed, every dash and gap is lengthened alike, with
// the offset, as stripes too fine to tell apart are widened. The second bound
// holds only where dashesMayOverwork says so.
struct DashesInView {
    // The periods of the dash list along the part of the path that can show,
    // within the clip grown by all the stroke reaches, and that part's length
    // in device pixels.
    double periods;
    double pixels;
    // The periods along all of the path handed to the dasher, and its length
    // in device pixels: beyond what shows, a transform stretching one way
    // far more than the other can make a short stretch of the box's edge
    // hold millions of periods.
    double walkedPeriods;
    double walkedPixels;
    // The path's length within the clip, in device pixels.
    double pixelsInClip;
    // What a period costs: rows of the clip its outline crosses, and the
    // points its outline is made of.
    double workPerPeriod;
};

constexpr double DASH_WORK_FLOOR = 32768;
constexpr double DASH_WORK_PER_PIXEL = 16;

// Round ends of a line wider than this many periods overlap by the dozen.
constexpr double OVERLAPPING_ROUND_ENDS = 32;

// Whether the dashes of a line can cost out of all proportion to what they
// show, so that their work is bounded: the line is wider than the target, or
// its round ends overlap those of many periods. Dashes at least a pixel apart
// on a line no wider than the target are drawn as they are; they cost what a
// line across the target that many pixels wide costs.
bool dashesMayOverwork(double lineWidthPixels, double periodPixels, bool roundEnds, double targetSide);

// How many times longer the dashes are drawn: 1 when they stay as they are.
double dashLengthening(const DashesInView& dashes);

// How many times longer the dashes of the period (in user units) are drawn
// along the path handed to the dasher: measured in `shown`, the clip's
// extents grown by all the stroke reaches, and in `clip`, the clip's extents.
double dashLengtheningAlong(const DevicePath& path, const DeviceBox& clip, const DeviceBox& shown,
                            const LinearMap& toUser, double period, double workPerPeriod);

}  // namespace harlix::graphics
