#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "windowing-system/graphics/core/DevicePath.h"

namespace harlix::graphics {

// A mesh pattern's patch: a tensor-product cubic Bezier patch, its surface
// within the hull of its control net, and a colour at each corner that the
// patch interpolates bilinearly along its parameters. net[s][t] for s, t
// from 0 to 3; its corners (0, 0), (0, 3), (3, 3) and (3, 0) are the corners
// 0 to 3 of the patch, and colours[i] is corner i's.
struct MeshPatch {
    struct Colour {
        double red;
        double green;
        double blue;
        double alpha;
    };

    PathPoint net[4][4];
    Colour colours[4];
};

// A backend's mesh rasteriser works a patch in pieces of about a pixel all
// over it, seen or not: a patch with a corner tens of thousands of pixels out
// costs seconds. The pieces of a patch that can show within `shown` are cut
// from it, exactly, by halving it along both parameters: a piece whose net
// `toDevice` maps within `shown` grown by a few pixels is kept, one whose net
// lies beyond `shown` is left out, and one across its edge is halved again,
// until its pieces are kept or left out or are that few pixels across. None
// when the whole patch is kept as it is.
std::optional<std::vector<MeshPatch>> patchCutToView(const MeshPatch& patch,
                                                     const std::function<PathPoint(PathPoint)>& toDevice,
                                                     const DeviceBox& shown);

}  // namespace harlix::graphics
