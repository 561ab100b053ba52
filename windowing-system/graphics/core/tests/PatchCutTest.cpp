// The pieces of a mesh patch that can show: each a piece of the patch, with
// the net and corner colours the patch has there, and together all of it
// that can show.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "windowing-system/graphics/core/PatchCut.h"

namespace harlix::testing {
namespace {

using graphics::DeviceBox;
using graphics::MeshPatch;
using graphics::PathPoint;

const DeviceBox SHOWN{0, 0, 200, 100};

// A patch whose surface is the affine map A + s U + t V of its parameters,
// its colours bilinear in them: the net of such a patch lies on the map at
// thirds of each parameter.
struct AffinePatch {
    PathPoint origin;
    PathPoint alongS;
    PathPoint alongT;

    PathPoint at(double s, double t) const {
        return {origin.x + s * alongS.x + t * alongT.x, origin.y + s * alongS.y + t * alongT.y};
    }
    // The parameters of a point of the surface.
    std::pair<double, double> parametersOf(PathPoint p) const {
        const double determinant = alongS.x * alongT.y - alongS.y * alongT.x;
        const double dx = p.x - origin.x;
        const double dy = p.y - origin.y;
        return {(dx * alongT.y - dy * alongT.x) / determinant, (alongS.x * dy - alongS.y * dx) / determinant};
    }
    MeshPatch patch() const {
        MeshPatch patch{};
        for (int s = 0; s < 4; ++s) {
            for (int t = 0; t < 4; ++t) {
                patch.net[s][t] = at(s / 3.0, t / 3.0);
            }
        }
        patch.colours[0] = {1, 0, 0, 1};
        patch.colours[1] = {0, 1, 0, 0.5};
        patch.colours[2] = {0, 0, 1, 1};
        patch.colours[3] = {1, 1, 0, 0};
        return patch;
    }
};

// The colour of a patch at its parameters: corners 0 to 3 at (0, 0), (0, 1),
// (1, 1) and (1, 0).
MeshPatch::Colour colourAt(const MeshPatch& patch, double s, double t) {
    const auto mix = [&](double MeshPatch::Colour::* channel) {
        return (1 - s) * (1 - t) * patch.colours[0].*channel + (1 - s) * t * patch.colours[1].*channel +
               s * t * patch.colours[2].*channel + s * (1 - t) * patch.colours[3].*channel;
    };
    return {mix(&MeshPatch::Colour::red), mix(&MeshPatch::Colour::green), mix(&MeshPatch::Colour::blue),
            mix(&MeshPatch::Colour::alpha)};
}

PathPoint unmoved(PathPoint p) {
    return p;
}

TEST(PatchCutTest, APatchWithinReachOfWhatShowsIsKeptWhole) {
    const AffinePatch within{{-20, -10}, {230, 40}, {-10, 130}};
    EXPECT_FALSE(graphics::patchCutToView(within.patch(), unmoved, SHOWN));
}

TEST(PatchCutTest, APatchBeyondWhatShowsLeavesNothing) {
    const AffinePatch beyond{{5e4, -6e4}, {3e4, 100}, {10, 9e4}};
    const std::optional<std::vector<MeshPatch>> pieces =
            graphics::patchCutToView(beyond.patch(), unmoved, SHOWN);
    ASSERT_TRUE(pieces);
    EXPECT_TRUE(pieces->empty());
}

// A patch with a corner 60,000 pixels up and left of what shows.
TEST(PatchCutTest, APatchAcrossTheEdgeLeavesPiecesOfItselfCoveringWhatShows) {
    const AffinePatch across{{-6e4, -6e4}, {6e4 + 180, 6e4 + 20}, {6e4 + 30, 6e4 + 95}};
    const MeshPatch whole = across.patch();
    const std::optional<std::vector<MeshPatch>> pieces = graphics::patchCutToView(whole, unmoved, SHOWN);
    ASSERT_TRUE(pieces);
    ASSERT_FALSE(pieces->empty());
    struct Span {
        double s0, t0, s1, t1;
    };
    std::vector<Span> spans;
    for (const MeshPatch& piece : *pieces) {
        const auto [s0, t0] = across.parametersOf(piece.net[0][0]);
        const auto [s1, t1] = across.parametersOf(piece.net[3][3]);
        spans.push_back({s0, t0, s1, t1});
        for (int s = 0; s < 4; ++s) {
            for (int t = 0; t < 4; ++t) {
                const PathPoint expected = across.at(s0 + (s1 - s0) * s / 3, t0 + (t1 - t0) * t / 3);
                EXPECT_NEAR(piece.net[s][t].x, expected.x, 1e-6);
                EXPECT_NEAR(piece.net[s][t].y, expected.y, 1e-6);
            }
        }
        const double corners[4][2] = {{s0, t0}, {s0, t1}, {s1, t1}, {s1, t0}};
        for (int i = 0; i < 4; ++i) {
            const MeshPatch::Colour expected = colourAt(whole, corners[i][0], corners[i][1]);
            EXPECT_NEAR(piece.colours[i].red, expected.red, 1e-12);
            EXPECT_NEAR(piece.colours[i].green, expected.green, 1e-12);
            EXPECT_NEAR(piece.colours[i].blue, expected.blue, 1e-12);
            EXPECT_NEAR(piece.colours[i].alpha, expected.alpha, 1e-12);
        }
    }
    // Every point of the patch that shows lies in a piece.
    for (double y = 0.5; y < SHOWN.bottom; y += 7) {
        for (double x = 0.5; x < SHOWN.right; x += 7) {
            const auto [s, t] = across.parametersOf({x, y});
            if (s < 0 || s > 1 || t < 0 || t > 1) {
                continue;
            }
            bool inAPiece = false;
            for (const Span& span : spans) {
                inAPiece = inAPiece || (span.s0 <= s && s <= span.s1 && span.t0 <= t && t <= span.t1);
            }
            EXPECT_TRUE(inAPiece) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace harlix::testing
