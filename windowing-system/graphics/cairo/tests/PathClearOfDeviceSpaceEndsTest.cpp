// Paths reaching the ends of cairo's device space: their points there are
// moved in before they are filled or clipped to, where cairo's rasteriser
// took seconds over them at the left end and its clipper crashed at the right
// and bottom ends.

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
#include "windowing-system/graphics/cairo/PathClearOfDeviceSpaceEnds.h"

namespace harlix::testing {
namespace {

using graphics::DEVICE_SPACE_REACH;

constexpr double LEFTMOST_X = -DEVICE_SPACE_REACH;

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
        {"ACornerFarRight",
         [](cairo_t* cr) {
             cairo_move_to(cr, 0, 3);
             cairo_line_to(cr, 1e7, 4);
             cairo_line_to(cr, 7, 18);
         },
         {{0, 3}, {DEVICE_SPACE_REACH, 4}, {7, 18}}},
        {"CornersFarUpAndFarDown",
         [](cairo_t* cr) {
             cairo_move_to(cr, 0, 3);
             cairo_line_to(cr, 5, -1e9);
             cairo_line_to(cr, 7, 1e9);
         },
         {{0, 3}, {5, -DEVICE_SPACE_REACH}, {7, DEVICE_SPACE_REACH}}},
        {"WithinReach",
         [](cairo_t* cr) { cairo_rectangle(cr, -8e6, 0, 8e6, 5); },
         {{-8e6, 0}, {0, 0}, {0, 5}, {-8e6, 5}, {-8e6, 0}}},
        {"WithinReachEveryWay", [](cairo_t* cr) { cairo_rectangle(cr, -8e6, -8e6, 1.6e7, 1.6e7); }, {}},
};

class PathClearOfDeviceSpaceEndsTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathClearOfDeviceSpaceEndsTest, MovesOnlyThePointsBeyondTheReach) {
    PixelImage image(1, 1);
    cairo_t* cr = cairo_create(image.surface);
    GetParam().path(cr);
    const std::vector<Point> before = devicePoints(cr);

    graphics::keepPathClearOfDeviceSpaceEnds(cr);

    EXPECT_EQ(devicePoints(cr), GetParam().expected.empty() ? before : GetParam().expected);
    cairo_destroy(cr);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathClearOfDeviceSpaceEndsTest, ::testing::ValuesIn(CASES),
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

// A box placed 4.6e18 pixels right of the target after a small one, as a
// stream placed a striped rectangle: cairo keeps its first corner on the very
// end of device space, the others where adding its sides there wraps round,
// and its clipper crashed on the box. The line width and the small box are
// the stream's: under others cairo puts the corner a pixel or two short of
// the end.
void drawBoxAtTheRightEnd(const AreaCase& area) {
    PixelImage image(32, 24, BLACK);
    graphics::CairoNativeGraphicsOutput output(image.surface);
    output.doSetColor({1, 0, 0, 1});
    output.setLineWidth(7.21334e-304);
    output.rectangle(2.4389618094856213e-260, 0.0063476562645519152, 8, 1.0000002388842404);
    output.translate(4620693217682128896.0, 18190320374194176.0);
    output.rectangle(0, 0, 524544, 2097152);
    area.draw(output);
}

class RightEndAreaDeathTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(RightEndAreaDeathTest, IsDrawnWithoutACrash) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
            {
                alarm(CHILD_SECONDS);
                drawBoxAtTheRightEnd(GetParam());
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Operations, RightEndAreaDeathTest, ::testing::ValuesIn(AREAS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harlix::testing
