// Transforms too degenerate to draw under: the Cairo output draws nothing
// under them, whatever the operation and whatever the source, and goes on
// drawing once they are undone.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "PixelImage.h"
#include "process/DoneInChild.h"
#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"
#include "windowing-system/graphics/cairo/CairoNativeOffScreenImage.h"
#include "windowing-system/graphics/cairo/DrawableTransform.h"

namespace harlix::testing {
namespace {

using graphics::CairoNativeGraphicsOutput;
using graphics::CairoNativeOffScreenImage;
using graphics::CairoNativeRenderCommandGradientPattern;
using graphics::CairoNativeRenderCommandMeshPattern;
using graphics::NativeRenderCommandColor;

constexpr int SIZE = 8;
constexpr uint32_t BLACK = 0xFF000000;
constexpr uint32_t RED = 0xFFFF0000;
// cairo's device space spans 2^23 pixels either way.
constexpr double DEVICE_SPAN = 8388608;
// Long enough for any case, short enough to stop one that loops.
constexpr unsigned CHILD_SECONDS = 20;

// The steps a stream took to its transform.
using Steps = std::function<void(CairoNativeGraphicsOutput&)>;

void untouched(CairoNativeGraphicsOutput&) {}

// The transform of the inputs that found the fault: cairo's inverse of the
// scale is infinite.
void foundTransform(CairoNativeGraphicsOutput& output) {
    output.rotate(0.30018);
    output.scale(1.74e-309, 0.75);
}

// A line across the image along x is three billion units long.
void shrunkABillionTimesAlongX(CairoNativeGraphicsOutput& output) {
    output.scale(1e-9, 1);
}

struct TransformCase {
    const char* name;
    Steps steps;
    // Where an image is placed, in user space.
    double placeX;
    bool transformDrawable;
    bool placedImageDrawable;
};

const TransformCase TRANSFORMS[] = {
        {"Identity", untouched, 0, true, true},
        {"ScaledAndTurned",
         [](CairoNativeGraphicsOutput& o) {
             o.scale(3, 0.5);
             o.rotate(1);
         },
         0, true, true},
        {"ShrunkAMillionTimes", [](CairoNativeGraphicsOutput& o) { o.scale(1e-6, 1e-6); }, 0, true, true},
        {"StretchedOverAllOfDeviceSpace", [](CairoNativeGraphicsOutput& o) { o.scale(DEVICE_SPAN, 1); }, 0,
         true, true},
        {"StretchedBeyondDeviceSpace", [](CairoNativeGraphicsOutput& o) { o.scale(2 * DEVICE_SPAN, 1); }, 0,
         false, false},
        {"ShrunkByMoreThanDeviceSpaceSpans",
         [](CairoNativeGraphicsOutput& o) { o.scale(1, 0.5 / DEVICE_SPAN); }, 0, false, false},
        {"TurnedAndShrunkAlongOneAxis",
         [](CairoNativeGraphicsOutput& o) {
             o.rotate(0.7);
             o.scale(1, 1e-9);
         },
         0, false, false},
        {"FoundByTheFuzzer", foundTransform, 0, false, false},
        // The transform comes back to 1e-5, but cairo's inverse, built step
        // by step, went infinite on the way and stays so.
        {"WhoseInverseWentInfinite",
         [](CairoNativeGraphicsOutput& o) {
             o.scale(1e-308, 1);
             o.scale(0.01, 1);
             o.scale(1e305, 1);
         },
         0, false, false},
        {"TranslatedBeyondDoubles",
         [](CairoNativeGraphicsOutput& o) {
             o.translate(1e308, 0);
             o.translate(1e308, 0);
         },
         0, false, false},
        {"ImagePlacedFarOut", untouched, 1e308, true, true},
        // Doubled, a place of 1e308 lies beyond what a double holds in device space.
        {"ImagePlacedBeyondDoublesInDeviceSpace", [](CairoNativeGraphicsOutput& o) { o.scale(2, 2); }, 1e308,
         true, false},
};

class DrawableTransformTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(DrawableTransformTest, IsDrawableWhereCairoCanWorkUnderIt) {
    const TransformCase& c = GetParam();
    PixelImage image(SIZE, SIZE, BLACK);
    CairoNativeGraphicsOutput output(image.surface);
    c.steps(output);
    cairo_t* cr = output.getCairoContext();
    cairo_pattern_t* placed = cairo_pattern_create_for_surface(image.surface);
    cairo_matrix_t place;
    cairo_matrix_init_translate(&place, -c.placeX, 0);
    cairo_pattern_set_matrix(placed, &place);

    EXPECT_EQ(graphics::isTransformDrawable(cr), c.transformDrawable);
    EXPECT_EQ(graphics::isPatternDrawable(cr, placed), c.placedImageDrawable);

    cairo_pattern_destroy(placed);
}

INSTANTIATE_TEST_SUITE_P(Transforms, DrawableTransformTest, ::testing::ValuesIn(TRANSFORMS),
                         [](const auto& info) { return std::string(info.param.name); });

// The sources a stream can draw with, each over the whole image.
struct Sources {
    Sources() {
        cairo_pattern_add_color_stop_rgb(linear.getCairoPattern(), 0, 1, 0, 0);
        cairo_pattern_add_color_stop_rgb(radial.getCairoPattern(), 0, 1, 0, 0);
        mesh.beginPatch();
        mesh.moveTo(-SIZE, -SIZE);
        mesh.lineTo(2 * SIZE, -SIZE);
        mesh.lineTo(2 * SIZE, 2 * SIZE);
        mesh.lineTo(-SIZE, 2 * SIZE);
        for (int corner = 0; corner < 4; ++corner) {
            mesh.setCornerColor(corner, NativeRenderCommandColor::fromARGB(RED));
        }
        mesh.endPatch();
    }

    CairoNativeRenderCommandGradientPattern linear{cairo_pattern_create_linear(0, 0, SIZE, 0)};
    CairoNativeRenderCommandGradientPattern radial{cairo_pattern_create_radial(0, 0, 0, 0, 0, SIZE)};
    CairoNativeRenderCommandMeshPattern mesh{cairo_pattern_create_mesh()};
    // A red image for the operations that paint or mask with one.
    CairoNativeOffScreenImage image{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SIZE, SIZE),
                                    graphics::BITMAP_FORMAT_ARGB32, SIZE, SIZE};
};

struct SourceCase {
    const char* name;
    std::function<void(CairoNativeGraphicsOutput&, Sources&)> set;
};

const SourceCase SOURCES[] = {
        {"Colour", [](CairoNativeGraphicsOutput& o,
                      Sources&) { o.doSetColor(NativeRenderCommandColor::fromARGB(RED)); }},
        {"LinearGradient", [](CairoNativeGraphicsOutput& o, Sources& s) { o.setColorPattern(&s.linear); }},
        {"RadialGradient", [](CairoNativeGraphicsOutput& o, Sources& s) { o.setColorPattern(&s.radial); }},
        {"Mesh", [](CairoNativeGraphicsOutput& o, Sources& s) { o.setColorPattern(&s.mesh); }},
};

struct OperationCase {
    const char* name;
    std::function<void(CairoNativeGraphicsOutput&, Sources&)> draw;
    // Whether the operation ends the path, as fill and stroke do.
    bool endsPath;
};

const OperationCase OPERATIONS[] = {
        {"Fill", [](CairoNativeGraphicsOutput& o, Sources&) { o.fill(); }, true},
        {"FillPreserve", [](CairoNativeGraphicsOutput& o, Sources&) { o.fillPreserve(); }, false},
        {"Stroke", [](CairoNativeGraphicsOutput& o, Sources&) { o.stroke(); }, true},
        {"StrokePreserve", [](CairoNativeGraphicsOutput& o, Sources&) { o.strokePreserve(); }, false},
        {"Paint", [](CairoNativeGraphicsOutput& o, Sources&) { o.paint(); }, false},
        {"PaintWithAlpha", [](CairoNativeGraphicsOutput& o, Sources&) { o.paintWithAlpha(0.5); }, false},
        {"Mask", [](CairoNativeGraphicsOutput& o, Sources& s) { o.mask(&s.image, 0, 0); }, false},
        {"MaskOffscreenImage",
         [](CairoNativeGraphicsOutput& o, Sources& s) { o.maskOffscreenImage(&s.image, 0, 0); }, false},
        {"PaintOffscreenImage",
         [](CairoNativeGraphicsOutput& o, Sources& s) {
             o.paintOffscreenImage(&s.image, 0, 0, CAIRO_FILTER_NEAREST);
         },
         false},
        {"PaintOffscreenImageWithAlpha",
         [](CairoNativeGraphicsOutput& o, Sources& s) {
             o.paintOffscreenImageWithAlpha(&s.image, 0, 0, 0.5);
         },
         false},
        {"PaintStripedRect",
         [](CairoNativeGraphicsOutput& o, Sources&) {
             const auto red = NativeRenderCommandColor::fromARGB(RED);
             o.paintStripedRect(0, 0, SIZE, SIZE, red, red, 0, 2);
         },
         false},
        {"ShowText", [](CairoNativeGraphicsOutput& o, Sources&) { o.showText("HH"); }, false},
        {"DrawText",
         [](CairoNativeGraphicsOutput& o, Sources&) {
             o.drawText(0, SIZE, "HH", NativeRenderCommandColor::fromARGB(RED));
         },
         false},
        {"DrawVerticalText",
         [](CairoNativeGraphicsOutput& o, Sources&) {
             o.drawVerticalText(0, 0, "HH", NativeRenderCommandColor::fromARGB(RED), true);
         },
         false},
};

int pathLength(cairo_t* cr) {
    cairo_path_t* path = cairo_copy_path(cr);
    const int length = path->num_data;
    cairo_path_destroy(path);
    return length;
}

// A transform too degenerate to draw under, and whether the stream sets its
// source under it or before it: cairo places a source under the transform
// in effect when it was set.
struct DegenerateCase {
    const char* name;
    Steps steps;
    bool sourceSetUnderIt;
};

const DegenerateCase DEGENERATE[] = {{"FoundByTheFuzzer", foundTransform, true},
                                     {"ShrunkABillionTimesAlongX", shrunkABillionTimesAlongX, false}};

// Draws the operation with the source under the transform, over a path that
// covers the image (where the transform lets anything cover it): true
// when no pixel changed, the path is as the operation leaves it, and the
// output, its transform restored, fills the image red.
bool drawsNothingAndGoesOn(const DegenerateCase& transform, const SourceCase& source,
                           const OperationCase& operation) {
    PixelImage image(SIZE, SIZE, BLACK);
    Sources sources;
    cairo_surface_t* red = sources.image.getCairoSurface();
    cairo_t* painter = cairo_create(red);
    cairo_set_source_rgb(painter, 1, 0, 0);
    cairo_paint(painter);
    cairo_destroy(painter);

    CairoNativeGraphicsOutput output(image.surface);
    cairo_t* cr = output.getCairoContext();
    output.setFontSize(SIZE);
    output.save();
    if (!transform.sourceSetUnderIt) {
        source.set(output, sources);
    }
    transform.steps(output);
    if (transform.sourceSetUnderIt) {
        source.set(output, sources);
    }
    output.moveTo(0, 0);
    // Across the image even when shrunk a billion times along x.
    output.rectangle(-1e10, -SIZE, 2e10, 2 * SIZE);
    const int pathBefore = pathLength(cr);
    operation.draw(output, sources);
    const bool pathAsLeft = pathLength(cr) == (operation.endsPath ? 0 : pathBefore);
    const bool unchanged = image.pixels() == std::vector<uint32_t>(SIZE * SIZE, BLACK);

    output.restore();
    output.newPath();
    output.rectangle(0, 0, SIZE, SIZE);
    output.doSetColor(NativeRenderCommandColor::fromARGB(RED));
    output.fill();
    const bool goesOn = image.pixels() == std::vector<uint32_t>(SIZE * SIZE, RED);
    return unchanged && pathAsLeft && goesOn;
}

using DrawingCase = std::tuple<DegenerateCase, SourceCase, OperationCase>;

class DegenerateTransformDeathTest : public ::testing::TestWithParam<DrawingCase> {};

// In a child, stopped by an alarm should it loop: under the transform that
// found it, cairo ends the process in an assertion for meshes and images.
TEST_P(DegenerateTransformDeathTest, DrawsNothingAndTheOutputGoesOn) {
    const auto& [transform, source, operation] = GetParam();
    expectDoneInChild(CHILD_SECONDS, [&] { return drawsNothingAndGoesOn(transform, source, operation); });
}

INSTANTIATE_TEST_SUITE_P(Drawings, DegenerateTransformDeathTest,
                         ::testing::Combine(::testing::ValuesIn(DEGENERATE), ::testing::ValuesIn(SOURCES),
                                            ::testing::ValuesIn(OPERATIONS)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name + "_" + std::get<2>(info.param).name;
                         });

}  // namespace
}  // namespace harlix::testing
