// The operations of the Cairo output that build paths or set state: the
// rounded rectangle, values outside cairo's enumerations, vertical text.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PixelImage.h"
#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"
#include "windowing-system/graphics/cairo/CairoResources.h"

namespace harlix::testing {
namespace {

using graphics::CairoNativeGraphicsOutput;
using graphics::CairoNativeRenderCommandMeshPattern;
using graphics::NativeRenderCommandColor;

// A path element as cairo hands it back: its kind and its points.
struct Element {
    cairo_path_data_type_t type;
    std::vector<double> coordinates;
    bool operator==(const Element&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Element& e) {
    out << "{" << e.type << ":";
    for (double c : e.coordinates) {
        out << " " << c;
    }
    return out << "}";
}

std::vector<Element> elementsOf(cairo_t* cr) {
    cairo_path_t* path = cairo_copy_path(cr);
    std::vector<Element> elements;
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* data = &path->data[i];
        Element element{data->header.type, {}};
        for (int p = 1; p < data->header.length; ++p) {
            // cairo keeps paths in 24.8 fixed point: compare at that precision.
            element.coordinates.push_back(std::round(data[p].point.x * 256) / 256);
            element.coordinates.push_back(std::round(data[p].point.y * 256) / 256);
        }
        elements.push_back(element);
    }
    cairo_path_destroy(path);
    return elements;
}

double fixed(double v) {
    return std::round(v * 256) / 256;
}

constexpr auto MOVE = CAIRO_PATH_MOVE_TO;
constexpr auto LINE = CAIRO_PATH_LINE_TO;
constexpr auto CURVE = CAIRO_PATH_CURVE_TO;
constexpr auto CLOSE = CAIRO_PATH_CLOSE_PATH;

struct RoundedCase {
    const char* name;
    double width;
    double height;
    double radius;
    int corners;
    std::vector<Element> expected;
};

// k = 0.293 x r; cairo drops the closing line back to the start and moves to
// the start after the close.
const RoundedCase ROUNDED_CASES[] = {
        {"CornersZeroIsARectangle",
         20,
         10,
         3,
         0,
         {{MOVE, {0, 0}}, {LINE, {20, 0}}, {LINE, {20, 10}}, {LINE, {0, 10}}, {CLOSE, {}}, {MOVE, {0, 0}}}},
        {"RadiusZeroIsARectangle",
         20,
         10,
         0,
         15,
         {{MOVE, {0, 0}}, {LINE, {20, 0}}, {LINE, {20, 10}}, {LINE, {0, 10}}, {CLOSE, {}}, {MOVE, {0, 0}}}},
        {"TopLeftAndBottomRight",
         20,
         10,
         3,
         1 | 8,
         {{MOVE, {3, 0}},
          {LINE, {20, 0}},
          {LINE, {20, 7}},
          {CURVE, {20, fixed(10 - 0.879), fixed(20 - 0.879), 10, 17, 10}},
          {LINE, {0, 10}},
          {LINE, {0, 3}},
          {CURVE, {0, fixed(0.879), fixed(0.879), 0, 3, 0}},
          {CLOSE, {}},
          {MOVE, {3, 0}}}},
        {"RadiusAboveHalfTheHeightUsesHalfTheHeight",
         30,
         10,
         8,
         2,
         {{MOVE, {0, 0}},
          {LINE, {25, 0}},
          {CURVE, {fixed(30 - 1.465), 0, 30, fixed(1.465), 30, 5}},
          {LINE, {30, 10}},
          {LINE, {0, 10}},
          {CLOSE, {}},
          {MOVE, {0, 0}}}},
        {"BottomLeftAloneWithRadiusAboveHalfTheWidth",
         6,
         20,
         4,
         4,
         {{MOVE, {0, 0}},
          {LINE, {6, 0}},
          {LINE, {6, 20}},
          {LINE, {3, 20}},
          {CURVE, {fixed(0.879), 20, 0, fixed(20 - 0.879), 0, 17}},
          {CLOSE, {}},
          {MOVE, {0, 0}}}},
};

class RoundedRectangleTest : public ::testing::TestWithParam<RoundedCase> {};

TEST_P(RoundedRectangleTest, PathRunsClockwiseFromTheTopLeft) {
    const RoundedCase& c = GetParam();
    PixelImage image(1, 1);
    CairoNativeGraphicsOutput output(image.surface);
    output.roundedRectangle(0, 0, c.width, c.height, c.radius, c.corners);
    EXPECT_EQ(elementsOf(output.getCairoContext()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Corners, RoundedRectangleTest, ::testing::ValuesIn(ROUNDED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoundedRectangleTest, StartsAtTheGivenOrigin) {
    PixelImage image(1, 1);
    CairoNativeGraphicsOutput output(image.surface);
    output.roundedRectangle(5, 7, 20, 10, 0, 0);
    EXPECT_EQ(elementsOf(output.getCairoContext()).front(), (Element{MOVE, {5, 7}}));
}

struct EnumerationCase {
    const char* name;
    std::function<void(CairoNativeGraphicsOutput&)> setBadValue;
    std::function<int(cairo_t*)> current;
    int defaultValue;
};

const EnumerationCase ENUMERATION_CASES[] = {
        {"Operator", [](auto& o) { o.setOperator(99); },
         [](cairo_t* cr) { return int(cairo_get_operator(cr)); }, CAIRO_OPERATOR_OVER},
        {"LineCap", [](auto& o) { o.setLineCap(3); }, [](cairo_t* cr) { return int(cairo_get_line_cap(cr)); },
         CAIRO_LINE_CAP_BUTT},
        {"LineJoin", [](auto& o) { o.setLineJoin(7); },
         [](cairo_t* cr) { return int(cairo_get_line_join(cr)); }, CAIRO_LINE_JOIN_MITER},
        {"FillRule", [](auto& o) { o.setFillRule(-1); },
         [](cairo_t* cr) { return int(cairo_get_fill_rule(cr)); }, CAIRO_FILL_RULE_WINDING},
        {"Antialias", [](auto& o) { o.setAntiAliasMode(7); },
         [](cairo_t* cr) { return int(cairo_get_antialias(cr)); }, CAIRO_ANTIALIAS_DEFAULT},
};

class EnumerationTest : public ::testing::TestWithParam<EnumerationCase> {};

TEST_P(EnumerationTest, AValueCairoDoesNotKnowIsIgnored) {
    const EnumerationCase& c = GetParam();
    PixelImage image(2, 2, 0);
    CairoNativeGraphicsOutput output(image.surface);
    c.setBadValue(output);
    output.doSetColor({1, 0, 0, 1});
    output.rectangle(0, 0, 1, 1);
    output.strokePreserve();
    output.fill();
    output.paint();
    EXPECT_EQ(c.current(output.getCairoContext()), c.defaultValue);
    EXPECT_EQ(cairo_status(output.getCairoContext()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(image.at(1, 1), 0xFFFF0000);
}

INSTANTIATE_TEST_SUITE_P(Settings, EnumerationTest, ::testing::ValuesIn(ENUMERATION_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnumerationTest, KnownValuesReachCairo) {
    PixelImage image(1, 1);
    CairoNativeGraphicsOutput output(image.surface);
    output.setOperator(CAIRO_OPERATOR_HSL_LUMINOSITY);
    output.setLineCap(CAIRO_LINE_CAP_SQUARE);
    output.setLineJoin(CAIRO_LINE_JOIN_BEVEL);
    output.setFillRule(CAIRO_FILL_RULE_EVEN_ODD);
    output.setAntiAliasMode(CAIRO_ANTIALIAS_BEST);
    cairo_t* cr = output.getCairoContext();
    EXPECT_EQ(cairo_get_operator(cr), CAIRO_OPERATOR_HSL_LUMINOSITY);
    EXPECT_EQ(cairo_get_line_cap(cr), CAIRO_LINE_CAP_SQUARE);
    EXPECT_EQ(cairo_get_line_join(cr), CAIRO_LINE_JOIN_BEVEL);
    EXPECT_EQ(cairo_get_fill_rule(cr), CAIRO_FILL_RULE_EVEN_ODD);
    EXPECT_EQ(cairo_get_antialias(cr), CAIRO_ANTIALIAS_BEST);
}

TEST(CairoOutputTest, SavedPathsAreAppendedAgain) {
    PixelImage image(1, 1);
    CairoNativeGraphicsOutput output(image.surface);
    output.moveTo(1, 2);
    output.lineTo(3, 4);
    graphics::NativeRenderCommandPath* saved = output.copyPath();
    output.newPath();
    output.appendPath(saved);
    EXPECT_EQ(elementsOf(output.getCairoContext()), (std::vector<Element>{{MOVE, {1, 2}}, {LINE, {3, 4}}}));
    delete saved;
}

// cairo would halve the curve for ever under it, until the stack ran out.
TEST(CairoOutputTest, AToleranceThatIsNoNumberLeavesTheToleranceAsItWas) {
    PixelImage image(32, 24, 0xFF000000);
    CairoNativeGraphicsOutput output(image.surface);
    output.setTolerance(0.5);
    output.setTolerance(std::nan(""));
    ASSERT_EQ(cairo_get_tolerance(output.getCairoContext()), 0.5);
    output.moveTo(2, 3);
    output.curveTo(25, 10, 10, 19, 4, 18);
    output.doSetColor(graphics::NativeRenderCommandColor::fromARGB(0xFFFF0000));
    output.fill();
    EXPECT_NE(image.pixels(), std::vector<uint32_t>(32 * 24, 0xFF000000));
}

// Under a width that is no number cairo flattens every curve of a stroke
// whole, in view or not.
TEST(CairoOutputTest, ALineWidthThatIsNoNumberLeavesTheWidthAsItWas) {
    constexpr uint32_t BLACK = 0xFF000000;
    constexpr uint32_t RED = 0xFFFF0000;
    PixelImage image(32, 24, BLACK);
    CairoNativeGraphicsOutput output(image.surface);
    output.setLineWidth(3);
    output.setLineWidth(std::nan(""));
    ASSERT_EQ(cairo_get_line_width(output.getCairoContext()), 3);
    // Three rows from y = 11 to y = 14.
    output.moveTo(4, 12.5);
    output.lineTo(28, 12.5);
    output.doSetColor(graphics::NativeRenderCommandColor::fromARGB(RED));
    output.stroke();
    for (int row = 10; row <= 14; ++row) {
        EXPECT_EQ(image.at(16, row), row >= 11 && row <= 13 ? RED : BLACK) << "row " << row;
    }
}

// cairo misplaces a path built under a width of 2^23 units or more; the
// output strokes with the width, narrowed to what reaches across the target.
TEST(CairoOutputTest, APathBuiltUnderAVeryWideLineStaysWhereItWasBuilt) {
    PixelImage image(32, 24, 0xFF000000);
    CairoNativeGraphicsOutput output(image.surface);
    output.setLineWidth(1e9);
    output.moveTo(1, 2);
    output.lineTo(5, 2);
    EXPECT_EQ(elementsOf(output.getCairoContext()), (std::vector<Element>{{MOVE, {1, 2}}, {LINE, {5, 2}}}));
    output.doSetColor(graphics::NativeRenderCommandColor::fromARGB(0xFFFF0000));
    output.stroke();
    // Its butt ends leave a strip from x = 1 to x = 5, whole rows down.
    for (int x : {0, 1, 4, 5}) {
        EXPECT_EQ(image.at(x, 20), x >= 1 && x < 5 ? 0xFFFF0000 : 0xFF000000) << "column " << x;
    }
}

// A mesh patch ended before one began leaves the pattern in cairo's error
// state, which, reaching the context, would stop it drawing for good.
class BrokenPatternTest : public ::testing::TestWithParam<bool> {};

TEST_P(BrokenPatternTest, DrawsNothingAndTheOutputGoesOn) {
    const bool brokenAfterItWasSet = GetParam();
    constexpr uint32_t BLACK = 0xFF000000;
    constexpr uint32_t RED = 0xFFFF0000;
    PixelImage image(8, 8, BLACK);
    CairoNativeGraphicsOutput output(image.surface);
    CairoNativeRenderCommandMeshPattern mesh(cairo_pattern_create_mesh());
    if (!brokenAfterItWasSet) {
        mesh.endPatch();
    }
    output.setColorPattern(&mesh);
    if (brokenAfterItWasSet) {
        mesh.endPatch();
    }
    output.rectangle(0, 0, 8, 8);
    output.fill();
    output.paint();
    EXPECT_EQ(image.pixels(), std::vector<uint32_t>(8 * 8, BLACK));

    output.doSetColor(NativeRenderCommandColor::fromARGB(RED));
    output.rectangle(0, 0, 8, 8);
    output.fill();
    EXPECT_EQ(cairo_status(output.getCairoContext()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(image.pixels(), std::vector<uint32_t>(8 * 8, RED));
}

INSTANTIATE_TEST_SUITE_P(Moments, BrokenPatternTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AfterItWasSet" : "BeforeItWasSet"; });

}  // namespace
}  // namespace harlix::testing
