// Paths reaching the left end of cairo's device space: their points there are
// moved in before they are filled or clipped to, where cairo's rasteriser
// took seconds over them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <numbers>
#include <string>
#include <vector>

#include <unistd.h>

#include "PixelImage.h"
#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"
#include "windowing-system/graphics/cairo/PathClearOfLeftEnd.h"

namespace harlix::testing {
namespace {

using graphics::LEFTMOST_X;

constexpr uint32_t BLACK = 0xFF000000;
// A fill of the path cut short by cairo's reach takes a millisecond; the
// seconds cairo took are far beyond.
constexpr unsigned CHILD_SECONDS = 2;

struct Point {
    double x;
    double y;
    bool operator==(const Point&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << std::setprecision(17) << "(" << p.x << ", " << p.y << ")";
}

// Every point of the path in device space, at cairo's precision.
std::vector<Point> devicePoints(cairo_t* cr) {
    cairo_path_t* path = cairo_copy_path(cr);
    std::vector<Point> points;
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        for (int p = 1; p < path->data[i].header.length; ++p) {
            double x = path->data[i + p].point.x;
            double y = path->data[i + p].point.y;
            cairo_user_to_device(cr, &x, &y);
            points.push_back({std::round(x * 256) / 256, std::round(y * 256) / 256});
        }
    }
    cairo_path_destroy(path);
    return points;
}

struct PathCase {
    const char* name;
    std::function<void(cairo_t*)> path;
    // The points in device space afterwards; none where they stay as cairo holds them.
    std::vector<Point> expected;
};

const PathCase CASES[] = {
        {"ACornerFarLeft",
         [](cairo_t* cr) {
             cairo_move_to(cr, 0, 3);
             cairo_line_to(cr, -1e7, 4);
             cairo_line_to(cr, 7, 18);
             cairo_close_path(cr);
         },
         {{0, 3}, {LEFTMOST_X, 4}, {7, 18}, {0, 3}}},
        {"ACurveEndingFarLeft",
         [](cairo_t* cr) {
             cairo_move_to(cr, 0, 0);
             cairo_curve_to(cr, -1e9, 0, -1e9, 10, -1e9, 10);
         },
         {{0, 0}, {LEFTMOST_X, 0}, {LEFTMOST_X, 10}, {LEFTMOST_X, 10}}},
        // The curve itself reaches three quarters of the way to its control
        // points, which cairo keeps at the left end.
        {"OnlyControlPointsFarLeft",
         [](cairo_t* cr) {
             cairo_move_to(cr, 0, 0);
             cairo_curve_to(cr, -1e9, 0, -1e9, 10, 0, 10);
         },
         {}},
        {"FarLeftOnlyOnceTurned",
         [](cairo_t* cr) {
             cairo_translate(cr, 10, 10);
             cairo_rotate(cr, std::numbers::pi);
             cairo_move_to(cr, 0, 0);
             cairo_line_to(cr, 1e8, 0);
         },
         {{10, 10}, {LEFTMOST_X, 10}}},
        {"WithinReach",
         [](cairo_t* cr) { cairo_rectangle(cr, -8e6, 0, 8e6, 5); },
         {{-8e6, 0}, {0, 0}, {0, 5}, {-8e6, 5}, {-8e6, 0}}},
};

class PathClearOfLeftEndTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathClearOfLeftEndTest, MovesOnlyThePointsBeyondTheLeftmostX) {
    PixelImage image(1, 1);
    cairo_t* cr = cairo_create(image.surface);
    GetParam().path(cr);
    const std::vector<Point> before = devicePoints(cr);

    graphics::keepPathClearOfLeftEnd(cr);

    EXPECT_EQ(devicePoints(cr), GetParam().expected.empty() ? before : GetParam().expected);
    cairo_destroy(cr);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathClearOfLeftEndTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

void farLeftTriangle(graphics::CairoNativeGraphicsOutput& output, double farX) {
    output.moveTo(0, 3);
    output.lineTo(farX, 4);
    output.lineTo(7, 18);
    output.closePath();
}

struct AreaCase {
    const char* name;
    std::function<void(graphics::CairoNativeGraphicsOutput&)> draw;
};

const AreaCase AREAS[] = {
        {"Fill", [](graphics::CairoNativeGraphicsOutput& o) { o.fill(); }},
        {"FillPreserve", [](graphics::CairoNativeGraphicsOutput& o) { o.fillPreserve(); }},
        {"ClipThenPaint",
         [](graphics::CairoNativeGraphicsOutput& o) {
             o.clip();
             o.paint();
         }},
};

// The triangle with its corner far left, drawn through the output, is drawn as
// the one with that corner on the leftmost x.
bool drawsTheTriangleAtOnce(const AreaCase& area) {
    PixelImage expected(32, 24, BLACK);
    {
        graphics::CairoNativeGraphicsOutput output(expected.surface);
        output.doSetColor({1, 0, 0, 1});
        farLeftTriangle(output, LEFTMOST_X);
        area.draw(output);
    }
    PixelImage image(32, 24, BLACK);
    graphics::CairoNativeGraphicsOutput output(image.surface);
    output.doSetColor({1, 0, 0, 1});
    farLeftTriangle(output, -1e136);
    area.draw(output);
    return image.pixels() == expected.pixels() && image.pixels() != std::vector<uint32_t>(32 * 24, BLACK);
}

class FarLeftAreaDeathTest : public ::testing::TestWithParam<AreaCase> {};

// In a child, stopped by an alarm when it takes the seconds cairo took.
TEST_P(FarLeftAreaDeathTest, IsDrawnAtOnce) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
            {
                alarm(CHILD_SECONDS);
                std::_Exit(drawsTheTriangleAtOnce(GetParam()) ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Operations, FarLeftAreaDeathTest, ::testing::ValuesIn(AREAS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harlix::testing
