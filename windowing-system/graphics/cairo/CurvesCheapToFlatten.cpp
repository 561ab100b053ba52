#include "windowing-system/graphics/cairo/CurvesCheapToFlatten.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "windowing-system/graphics/cairo/CubicCurve.h"
#include "windowing-system/graphics/cairo/DeviceSpace.h"
#include "windowing-system/graphics/cairo/PathData.h"

namespace harlix::graphics {

namespace {

// The path in device space with its costly curves near the target halved.
class CheapPath {
public:
    CheapPath(const DeviceBox& nearTarget, double costlyBulge)
        : nearTarget(nearTarget), costlyBulge(costlyBulge) {}

    void moveTo(CurvePoint to) { data.moveTo(to); }
    void lineTo(CurvePoint, CurvePoint to) { data.lineTo(to); }
    void curveTo(const CubicCurve& curve) { addCurve(curve, 0); }
    void closePath(CurvePoint, CurvePoint) { data.closePath(); }

    bool halvedAny() const { return halved; }

    cairo_path_t path() { return data.path(); }

private:
    void addCurve(const CubicCurve& curve, int halvings) {
        const DeviceBox hull = DeviceBox::around({curve.a, curve.b, curve.c, curve.d});
        if (halvings == DEEPEST_HALVING || !nearTarget.meets(hull) || nearTarget.holds(hull) ||
            !(curve.bulge() > costlyBulge)) {
            data.curveTo(curve.b, curve.c, curve.d);
            return;
        }
        halved = true;
        const auto [first, second] = curve.halves();
        addCurve(first, halvings + 1);
        addCurve(second, halvings + 1);
    }

    const DeviceBox nearTarget;
    const double costlyBulge;
    PathData data;
    bool halved = false;
};

}  // namespace

void keepCurvesCheapToFlatten(cairo_t* cr, Drawing drawing) {
    const double costlyBulge = CHEAP_LINES * CHEAP_LINES * cairo_get_tolerance(cr);
    // A pixel more for the edge of antialiasing.
    const double reach = 1 + (drawing == Drawing::Stroke ? strokeReach(cr) : 0);
    // A curve's control points lie less than four times as far from the
    // segment between its ends as the curve itself does: a path whose
    // extents are that small has no costly curve.
    const auto cheap = [costlyBulge, reach](const DeviceBox& clip, const DeviceBox& path) {
        return clip.grownBy(reach).holds(path) || !(4 * path.diagonal() > costlyBulge);
    };
    // Most paths are told cheap without leaving user space.
    const std::optional<DeviceBox> path = pathExtentsOnDevice(cr);
    const std::optional<DeviceBox> clip = clipExtentsOnDevice(cr);
    if (path && clip && cheap(*clip, *path)) {
        return;
    }
    inDeviceSpace(cr, [cr, costlyBulge, reach, &cheap] {
        const DeviceBox clip = DeviceBox::ofClip(cr);
        if (cheap(clip, DeviceBox::ofPath(cr))) {
            return;
        }
        cairo_path_t* path = cairo_copy_path(cr);
        if (path->status == CAIRO_STATUS_SUCCESS) {
            CheapPath cheapPath(clip.grownBy(reach), costlyBulge);
            walkPath(path, cheapPath);
            if (cheapPath.halvedAny()) {
                cairo_path_t halved = cheapPath.path();
                cairo_new_path(cr);
                cairo_append_path(cr, &halved);
            }
        }
        cairo_path_destroy(path);
    });
}

}  // namespace harlix::graphics
