#include "windowing-system/graphics/core/PatchCut.h"

#include <algorithm>
#include <optional>

namespace harlix::graphics {

namespace {

// A piece that reaches this far beyond what can show costs next to nothing:
// it is kept as it is rather than halved further.
constexpr double SMALLEST_OVERREACH = 64;
// Each halving halves a piece's extent; a patch within cairo's device space
// is a pixel across after 24.
constexpr int DEEPEST_HALVING = 24;

PathPoint middle(PathPoint p, PathPoint q) {
    return {(p.x + q.x) / 2, (p.y + q.y) / 2};
}

MeshPatch::Colour middle(const MeshPatch::Colour& p, const MeshPatch::Colour& q) {
    return {(p.red + q.red) / 2, (p.green + q.green) / 2, (p.blue + q.blue) / 2, (p.alpha + q.alpha) / 2};
}

// Splits the cubic p[0..3] at its middle into first[0..3] and second[0..3].
void halve(const PathPoint p[4], PathPoint first[4], PathPoint second[4]) {
    const PathPoint ab = middle(p[0], p[1]);
    const PathPoint bc = middle(p[1], p[2]);
    const PathPoint cd = middle(p[2], p[3]);
    const PathPoint abc = middle(ab, bc);
    const PathPoint bcd = middle(bc, cd);
    const PathPoint centre = middle(abc, bcd);
    first[0] = p[0];
    first[1] = ab;
    first[2] = abc;
    first[3] = centre;
    second[0] = centre;
    second[1] = bcd;
    second[2] = cd;
    second[3] = p[3];
}

// The patch turned so that its s and t swap: corners 1 and 3 change places.
MeshPatch transposed(const MeshPatch& patch) {
    MeshPatch turned{};
    for (int s = 0; s < 4; ++s) {
        for (int t = 0; t < 4; ++t) {
            turned.net[s][t] = patch.net[t][s];
        }
    }
    turned.colours[0] = patch.colours[0];
    turned.colours[1] = patch.colours[3];
    turned.colours[2] = patch.colours[2];
    turned.colours[3] = patch.colours[1];
    return turned;
}

// The halves of the patch along s: s from 0 to 1/2, and from 1/2 to 1.
std::pair<MeshPatch, MeshPatch> halvesAlongS(const MeshPatch& patch) {
    MeshPatch first{};
    MeshPatch second{};
    for (int t = 0; t < 4; ++t) {
        PathPoint column[4];
        PathPoint firstColumn[4];
        PathPoint secondColumn[4];
        for (int s = 0; s < 4; ++s) {
            column[s] = patch.net[s][t];
        }
        halve(column, firstColumn, secondColumn);
        for (int s = 0; s < 4; ++s) {
            first.net[s][t] = firstColumn[s];
            second.net[s][t] = secondColumn[s];
        }
    }
    // Corners 0 and 1 lie at s = 0, corners 3 and 2 at s = 1.
    const MeshPatch::Colour atT0 = middle(patch.colours[0], patch.colours[3]);
    const MeshPatch::Colour atT1 = middle(patch.colours[1], patch.colours[2]);
    first.colours[0] = patch.colours[0];
    first.colours[1] = patch.colours[1];
    first.colours[2] = atT1;
    first.colours[3] = atT0;
    second.colours[0] = atT0;
    second.colours[1] = atT1;
    second.colours[2] = patch.colours[2];
    second.colours[3] = patch.colours[3];
    return {first, second};
}

class PatchCutter {
public:
    PatchCutter(const std::function<PathPoint(PathPoint)>& toDevice, const DeviceBox& shown)
        : toDevice(toDevice), shown(shown), kept(shown.grownBy(SMALLEST_OVERREACH)) {}

    // Whether the patch is kept whole.
    bool keepsWhole(const MeshPatch& patch) { return kept.holds(hullOf(patch)); }

    void cut(const MeshPatch& patch, int halvings) {
        const DeviceBox hull = hullOf(patch);
        if (!shown.meets(hull)) {
            return;
        }
        if (kept.holds(hull) || halvings == DEEPEST_HALVING ||
            std::max(hull.width(), hull.height()) < SMALLEST_OVERREACH) {
            pieces.push_back(patch);
            return;
        }
        const auto [first, second] = halvesAlongS(patch);
        for (const MeshPatch& half : {first, second}) {
            const auto [firstQuarter, secondQuarter] = halvesAlongS(transposed(half));
            cut(transposed(firstQuarter), halvings + 1);
            cut(transposed(secondQuarter), halvings + 1);
        }
    }

    std::vector<MeshPatch> pieces;

private:
    DeviceBox hullOf(const MeshPatch& patch) const {
        DeviceBox hull{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (const auto& row : patch.net) {
            for (PathPoint p : row) {
                const PathPoint onDevice = toDevice(p);
                hull = {std::min(hull.left, onDevice.x), std::min(hull.top, onDevice.y),
                        std::max(hull.right, onDevice.x), std::max(hull.bottom, onDevice.y)};
            }
        }
        return hull;
    }

    const std::function<PathPoint(PathPoint)>& toDevice;
    const DeviceBox shown;
    const DeviceBox kept;
};

}  // namespace

std::optional<std::vector<MeshPatch>> patchCutToView(const MeshPatch& patch,
                                                     const std::function<PathPoint(PathPoint)>& toDevice,
                                                     const DeviceBox& shown) {
    PatchCutter cutter(toDevice, shown);
    if (cutter.keepsWhole(patch)) {
        return std::nullopt;
    }
    cutter.cut(patch, 0);
    return std::move(cutter.pieces);
}

}  // namespace harlix::graphics
