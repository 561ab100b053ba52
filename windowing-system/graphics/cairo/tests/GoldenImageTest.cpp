// Anti-aliased drawing through the Cairo executor, compared with reviewed
// PNG files allowing a small difference per channel. With
// HARLIX_UPDATE_GOLDEN_IMAGES set, the files are written instead (look at
// them before committing).

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "PixelImage.h"
#include "graphics/RenderCommandWriter.h"
#include "paths/BuildPaths.h"
#include "windowing-system/graphics/cairo/CairoNativeRenderCommandExecutor.h"

namespace harlix::testing {
namespace {

constexpr int32_t IMAGE = 1;
constexpr int32_t OUTPUT = 2;
constexpr int32_t GRADIENT = 3;
constexpr int32_t MESH = 4;
constexpr int TOLERANCE = 2;

// One scene. The name is both the PNG's file name without its extension and the test's suffix, so
// it must be unique and hold only characters that GoogleTest accepts there: letters, digits and
// underscores.
struct GoldenCase {
    const char* name;
    std::function<void(RenderCommandWriter&)> draw;
};

// Each scene is drawn over the light grey that the test paints first, with coordinates chosen for
// a 64 x 64 image. Changing a number here changes the picture, so its golden file has to be
// written again.
const GoldenCase GOLDEN_CASES[] = {
        {"paths",
         [](RenderCommandWriter& w) {
             w.setExactColor(0xFF2060C0).setLineWidth(3).arc(32, 32, 20, 0, 2 * std::numbers::pi).stroke();
             w.setExactColor(0xC0E04020).moveTo(8, 56).curveTo(20, 20, 44, 20, 56, 56).closePath().fill();
             w.setExactColor(0xFF108010).roundedRectangle(12, 4, 40, 12, 6, 15).fill();
         }},
        {"gradients",
         [](RenderCommandWriter& w) {
             w.createLinearGradient(GRADIENT, 0, 0, 64, 0)
                     .addColorStop(GRADIENT, 0, 0xFFFF0000)
                     .addColorStop(GRADIENT, 1, 0xFF0000FF)
                     .setColorPattern(GRADIENT)
                     .rectangle(0, 0, 64, 32)
                     .fill();
             // The id of the linear gradient is used again, which works because that gradient's
             // fill is already in the stream before this command.
             w.createRadialGradient(GRADIENT, 32, 48, 2, 32, 48, 16)
                     .addColorStop(GRADIENT, 0, 0xFFFFFFFF)
                     .addColorStop(GRADIENT, 1, 0x00000000)
                     .setColorPattern(GRADIENT)
                     .arc(32, 48, 16, 0, 2 * std::numbers::pi)
                     .fill();
         }},
        {"stripes",
         [](RenderCommandWriter& w) { w.paintStripedRect(4, 4, 56, 56, 0xFFFFC000, 0xFF202020, 3, 6); }},
        {"mesh",
         [](RenderCommandWriter& w) {
             // Only three sides are given: cairo closes a patch with a straight line, here from
             // (4, 60) back to (4, 4). Corners are numbered in the order the path reaches them, so
             // 0 is (4, 4), 1 is (60, 4), 2 is (60, 60) and 3, the half transparent one, is (4,
             // 60).
             w.createMeshPattern(MESH)
                     .beginPatch(MESH)
                     .meshMoveTo(MESH, 4, 4)
                     .meshLineTo(MESH, 60, 4)
                     .meshCurveTo(MESH, 50, 20, 70, 40, 60, 60)
                     .meshLineTo(MESH, 4, 60)
                     .setCornerColor(MESH, 0, 0xFFFF0000)
                     .setCornerColor(MESH, 1, 0xFF00FF00)
                     .setCornerColor(MESH, 2, 0xFF0000FF)
                     .setCornerColor(MESH, 3, 0x80FFFFFF)
                     .endPatch(MESH)
                     .setColorPattern(MESH)
                     .paint();
         }},
};

constexpr int SIZE = 64;

void writePng(const std::filesystem::path& path, std::vector<uint32_t>& pixels) {
    // The surface borrows the vector's memory instead of copying it, so the vector must outlive
    // it. Rows are packed: 64 pixels of 4 bytes make a stride of 256.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, SIZE, SIZE, SIZE * 4);
    EXPECT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
}

// The golden file's pixels, premultiplied as cairo reads them back.
std::vector<uint32_t> readPng(const std::filesystem::path& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    std::vector<uint32_t> pixels;
    // A missing or unreadable file gives a surface in an error state, not null. That and an image
    // of another size both leave the vector empty, which the caller's size check reports.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_width(surface) == SIZE && cairo_image_surface_get_height(surface) == SIZE) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Copied row by row, since the distance between rows is cairo's stride and need not be
        // taken to equal the width.
        for (int y = 0; y < SIZE; ++y) {
            const auto* row =
                    reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
            pixels.insert(pixels.end(), row, row + SIZE);
        }
    }
    cairo_surface_destroy(surface);
    return pixels;
}

class GoldenImageTest : public ::testing::TestWithParam<GoldenCase> {};

// Records the scene as commands, runs them into a plain pixel vector and compares that vector with
// the golden file.
TEST_P(GoldenImageTest, MatchesTheReviewedImage) {
    const GoldenCase& c = GetParam();
    // Declared before the executor, so it is destroyed after it: the registered surface draws
    // straight into this memory.
    std::vector<uint32_t> pixels(SIZE * SIZE, 0);
    graphics::CairoNativeRenderCommandExecutor executor;
    executor.registerResource(IMAGE, executor.createSurfaceThatRendersToSystemMemory(
                                             pixels.data(), SIZE, SIZE, graphics::BITMAP_FORMAT_ARGB32));
    RenderCommandWriter writer;
    // The commands up to the scene's last one are only gathered in the writer; executeCommands
    // below gets them as one block of bytes with their count.
    writer.createGraphicsOutput(IMAGE, OUTPUT).setGraphicsOutput(OUTPUT).setExactColor(0xFFF0F0F0).paint();
    c.draw(writer);
    executor.executeCommands(nullptr, writer.data().data(), writer.data().size(), writer.commandCount());
    // The comparison reads the vector directly, so the output drawing into it is deleted first.
    executor.deleteResource(OUTPUT);

    const std::filesystem::path golden =
            std::filesystem::path(GOLDEN_IMAGES) / (std::string(c.name) + ".png");
    // Being set is enough, even to an empty value. The new file is then read back and compared
    // like any other, so an update run still fails if the file could not be written.
    if (getenv("HARLIX_UPDATE_GOLDEN_IMAGES") != nullptr) {
        writePng(golden, pixels);
    }
    const std::vector<uint32_t> expected = readPng(golden);
    // Stops the test here, so that levelsApart gets two images of the same size: 64 * 64 = 4096
    // pixels each.
    ASSERT_EQ(expected.size(), pixels.size()) << "no 64 x 64 image at " << golden;
    EXPECT_LE(levelsApart(pixels, expected), TOLERANCE);
}

INSTANTIATE_TEST_SUITE_P(Scenes, GoldenImageTest, ::testing::ValuesIn(GOLDEN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harlix::testing
