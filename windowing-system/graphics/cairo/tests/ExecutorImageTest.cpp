// Render commands replayed by the Cairo executor into images whose pixels the
// test holds: fills, rectangle batches, composition, shifting, convolution,
// and the factories' pixel layouts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "graphics/RenderCommandWriter.h"
#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"
#include "windowing-system/graphics/cairo/CairoNativeOffScreenImage.h"
#include "windowing-system/graphics/cairo/CairoNativeRenderCommandExecutor.h"

namespace harlix::testing {
namespace {

using graphics::BITMAP_FORMAT_A8;
using graphics::BITMAP_FORMAT_ARGB32;
using graphics::CairoNativeOffScreenImage;
using graphics::CairoNativeRenderCommandExecutor;

// The commands name images and outputs by these numbers. The four differ so that a test can have
// two images and an output on each at the same time; the mesh test goes on with 5.
constexpr int32_t IMAGE = 1;
constexpr int32_t OUTPUT = 2;
constexpr int32_t SOURCE = 3;
constexpr int32_t SOURCE_OUTPUT = 4;

// Colours are written 0xAARRGGBB, the way an ARGB32 pixel reads as a uint32_t. RED is opaque, so
// its premultiplied form is the same number and pixels can be compared with it directly.
constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t CLEAR = 0;

// Pixel memory in malloc's heap, which an image made by render command 73 takes over.
template <class T>
T* heapPixels(const std::vector<T>& values) {
    // The block is exactly as large as the vector, so for an image that is to be accepted the
    // values must fill stride times height bytes.
    T* pixels = static_cast<T*>(malloc(values.size() * sizeof(T)));
    memcpy(pixels, values.data(), values.size() * sizeof(T));
    return pixels;
}

// gtest builds a new fixture for every test, so no ids or drawing state pass from one test to the
// next. Within a test they do last from one run() to the next: image() selects OUTPUT in its own
// run, and the writers after it draw there without selecting it again.
class ExecutorImageTest : public ::testing::Test {
protected:
    // Size in bytes and number of commands are passed separately, both from the same writer. Tests
    // read the pixels as soon as this returns, so the commands must have been replayed by then.
    void run(const RenderCommandWriter& writer) {
        executor.executeCommands(nullptr, writer.data().data(), writer.data().size(), writer.commandCount());
    }

    // A width x height ARGB32 image as IMAGE, with an output on it selected.
    uint32_t* image(int width, int height, uint32_t fill = CLEAR) {
        // The cast comes before the multiplication, so the pixel count is worked out in size_t and
        // not in int.
        uint32_t* pixels = heapPixels(std::vector<uint32_t>(static_cast<size_t>(width) * height, fill));
        RenderCommandWriter writer;
        // The pointer travels through the command stream as a 64-bit integer. A stride of width *
        // 4 leaves no padding between rows, so pixel (x, y) is at index y * width + x, which the
        // tests rely on when they pick out rows.
        writer.createOffScreenImageWithPixelData(IMAGE, reinterpret_cast<int64_t>(pixels), width, height,
                                                 width * 4, BITMAP_FORMAT_ARGB32)
                .createGraphicsOutput(IMAGE, OUTPUT)
                .setGraphicsOutput(OUTPUT);
        run(writer);
        // The pointer is only borrowed, as the image has taken the pixels over: a test may read
        // and write through it but must not free it.
        return pixels;
    }

    // A 1 x 1 red image as SOURCE; the output on IMAGE selected again.
    static RenderCommandWriter& writeRedSource(RenderCommandWriter& writer) {
        // Paint goes to whichever output is selected, so the source's output has to be selected
        // before it and OUTPUT again after it. OUTPUT must exist already, so image() has to run
        // first. The writer comes back so that a test can chain its own commands.
        return writer.createOffScreenImage(SOURCE, 1, 1, BITMAP_FORMAT_ARGB32)
                .createGraphicsOutput(SOURCE, SOURCE_OUTPUT)
                .setGraphicsOutput(SOURCE_OUTPUT)
                .setExactColor(RED)
                .paint()
                .setGraphicsOutput(OUTPUT);
    }

    CairoNativeRenderCommandExecutor executor;
};

// Both numbers count pixels from the start of the buffer and are not coordinates: in an image 4
// wide, from = 4 is the start of the second row. A count may run over several rows, as the shift
// tests do with 6 pixels of a 3 x 2 image.
std::vector<uint32_t> row(const uint32_t* pixels, int from, int count) {
    return {pixels + from, pixels + from + count};
}

TEST_F(ExecutorImageTest, IntegerRectanglesFillWholePixels) {
    uint32_t* pixels = image(4, 2);
    RenderCommandWriter writer;
    // The third and fourth arguments are a width and a height: x = 1 with width 2 covers pixels 1
    // and 2. With edges on whole pixels nothing is antialiased, so exact values can be expected.
    writer.setExactColor(RED).rectangle(1, 0, 2, 1).fill();
    writer.setExactColor(0x80FF0000).rectangle(0, 1, 1, 1).fill();
    run(writer);
    // The parentheses around the vector are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(row(pixels, 0, 4), (std::vector<uint32_t>{CLEAR, RED, RED, CLEAR}));
    // Premultiplied: alpha 0x80 and red 0x80.
    EXPECT_EQ(row(pixels, 4, 4), (std::vector<uint32_t>{0x80800000, CLEAR, CLEAR, CLEAR}));
}

// cairo would split such a patch until the stack ran out; what follows it
// draws as usual.
TEST_F(ExecutorImageTest, AMeshCornerBeyondAnyImageEndsNoDrawing) {
    constexpr int32_t MESH = 5;
    // NaN is tried beside the huge number because every ordered comparison with it is false, so a
    // plain "greater than the limit" test would let it pass. Both rounds use the same executor and
    // ids; image() supplies new pixels for each.
    for (double far : {1e285, std::nan("")}) {
        uint32_t* pixels = image(32, 24);
        RenderCommandWriter writer;
        // Three sides are given, and ending the patch closes it with a straight line back to its
        // first point. The far corner is thus an end of two sides, the first and the closing one.
        writer.createMeshPattern(MESH)
                .beginPatch(MESH)
                .meshMoveTo(MESH, far, 0)
                .meshLineTo(MESH, 30, 0)
                .meshCurveTo(MESH, 30, 8, 28, 16, 30, 24)
                .meshLineTo(MESH, 0, 24)
                .setCornerColor(MESH, 1, RED)
                .endPatch(MESH)
                .setColorPattern(MESH)
                .paint();
        run(writer);
        // The drawing after the mesh gets a run of its own, on the same output. The rectangle is
        // opaque, so pixel 31 ends up RED whatever the mesh left there, provided the context still
        // draws.
        RenderCommandWriter after;
        after.setExactColor(RED).rectangle(31, 0, 1, 1).fill();
        run(after);
        EXPECT_EQ(pixels[31], RED) << far;
    }
}

TEST_F(ExecutorImageTest, ARectangleBatchIsDrawnUnadjusted) {
    uint32_t* pixels = image(4, 1, 0xFF000000);
    RenderCommandWriter writer;
    // The adjustment is there to be ignored: RED has to arrive in the pixels as exactly RED.
    writer.setColorAdjustment(100, 100);
    writer.addFillRect(0, 0, 1, 1, RED).addFillRect(2, 0, 4, 1, 0x80FF0000).save();
    run(writer);
    // Pixel 1 lies between the two rectangles and keeps the opaque black of the fill.
    // Half-transparent red over that black stays opaque, and its red is 0x7F, one less than the
    // 0x80 that a path fill gives for the same colour in the test above.
    EXPECT_EQ(row(pixels, 0, 4), (std::vector<uint32_t>{RED, 0xFF000000, 0xFF7F0000, 0xFF7F0000}));
}

TEST_F(ExecutorImageTest, AnImageIsPaintedAtWholePixels) {
    uint32_t* pixels = image(4, 3);
    RenderCommandWriter writer;
    writer.createOffScreenImage(SOURCE, 2, 2, BITMAP_FORMAT_ARGB32)
            .createGraphicsOutput(SOURCE, SOURCE_OUTPUT)
            .setGraphicsOutput(SOURCE_OUTPUT)
            .setExactColor(RED)
            .paint()
            .setGraphicsOutput(OUTPUT)
            .paintOffscreenImage(SOURCE, 1, 1, CAIRO_FILTER_NEAREST)
            .paintOffscreenImageWithAlpha(SOURCE, -1, -1, 1.0);
    run(writer);
    // Of the 2 x 2 source placed at (-1, -1), only the lower right pixel falls on the image, at
    // (0, 0). Placed at (1, 1), the source covers columns 1 and 2 of rows 1 and 2.
    EXPECT_EQ(row(pixels, 0, 4), (std::vector<uint32_t>{RED, CLEAR, CLEAR, CLEAR}));
    EXPECT_EQ(row(pixels, 4, 4), (std::vector<uint32_t>{CLEAR, RED, RED, CLEAR}));
    EXPECT_EQ(row(pixels, 8, 4), (std::vector<uint32_t>{CLEAR, RED, RED, CLEAR}));
}

TEST_F(ExecutorImageTest, AnUnknownFilterStillPaintsTheImage) {
    uint32_t* pixels = image(1, 1);
    RenderCommandWriter writer;
    // 99 lies outside cairo's filter enumeration.
    writeRedSource(writer).paintOffscreenImage(SOURCE, 0, 0, 99);
    run(writer);
    EXPECT_EQ(pixels[0], RED);
}

// cairo keeps its own inverse of the transform, built step by step; under
// this one (the steps of an input that found it), the inverse of that
// inverse with the image's place cannot be made, and cairo would end the
// process in an assertion. The image is not painted, and the output goes on.
TEST_F(ExecutorImageTest, AnImageWhosePlaceCairoCannotMapBackDrawsNothing) {
    uint32_t* pixels = image(1, 1);
    RenderCommandWriter writer;
    // The x scale is a subnormal double whose reciprocal, about 8.9e307, is still finite, so the
    // scale by itself can be inverted; it is the combination with the other steps and the image's
    // place that cannot. The three image commands get the same place under the same transform. The
    // restore then removes the transform, and the closing paint needs a context that is not in
    // error.
    writeRedSource(writer)
            .save()
            .translate(4, 2)
            .rotate(0.3)
            .scale(1.1273395175998436e-308, 4.79318448362826e+160)
            .rotate(2.1800754463381846e-106)
            .paintOffscreenImage(SOURCE, -6.676898667274074e+153, 4.946608034131927e+173,
                                 CAIRO_FILTER_NEAREST)
            .paintOffscreenImageWithAlpha(SOURCE, -6.676898667274074e+153, 4.946608034131927e+173, 1.0)
            .maskOffscreenImage(SOURCE, -6.676898667274074e+153, 4.946608034131927e+173)
            .restore()
            .setExactColor(RED)
            .paint();
    run(writer);
    EXPECT_EQ(pixels[0], RED);
}

// A restore without its save puts cairo's context into its error state for
// good; a filtered image painted after that draws nothing, and (as the
// sanitizer build's leak check sees) leaves no pattern behind.
TEST_F(ExecutorImageTest, AFilteredImageOnAContextInErrorDrawsNothing) {
    uint32_t* pixels = image(1, 1);
    RenderCommandWriter writer;
    // writeRedSource ends with OUTPUT selected, so it is that output's context which the unmatched
    // restore puts into error.
    writeRedSource(writer).restore().paintOffscreenImage(SOURCE, 0, 0, CAIRO_FILTER_NEAREST);
    run(writer);
    EXPECT_EQ(pixels[0], CLEAR);
}

TEST_F(ExecutorImageTest, AnImageMasksTheSourceByItsAlpha) {
    uint32_t* pixels = image(2, 1);
    RenderCommandWriter writer;
    // The source is opaque black, so that masking can be told from painting: a mask uses only its
    // alpha and takes the colour from the current RED, while painting it would leave 0xFF000000.
    // Pixel 0 lies outside the mask placed at x = 1 and stays clear.
    writer.createOffScreenImage(SOURCE, 1, 1, BITMAP_FORMAT_ARGB32)
            .createGraphicsOutput(SOURCE, SOURCE_OUTPUT)
            .setGraphicsOutput(SOURCE_OUTPUT)
            .setExactColor(0xFF000000)
            .paint()
            .setGraphicsOutput(OUTPUT)
            .setExactColor(RED)
            .maskOffscreenImage(SOURCE, 1, 0);
    run(writer);
    EXPECT_EQ(row(pixels, 0, 2), (std::vector<uint32_t>{CLEAR, RED}));
}

// A set of arguments with which cairo cannot make an image. The name becomes the first half of a
// test name, so it may hold only letters, digits and underscores.
struct FailedImageCase {
    const char* name;
    int32_t width;
    int32_t height;
    // A plain integer, so that it can hold a number that is no bitmap format.
    int32_t format;
};

// Each entry fails for one reason only, its other values being valid. Cairo's image surfaces end
// at 32767 pixels a side, which 40000 exceeds.
const FailedImageCase FAILED_IMAGES[] = {
        {"UnknownFormat", 2, 2, 46},
        {"WiderThanCairoDraws", 40000, 2, BITMAP_FORMAT_ARGB32},
        {"NegativeWidth", -1, 2, BITMAP_FORMAT_ARGB32},
};

struct ImageUseCase {
    const char* name;
    // Only adds commands to the writer; nothing is drawn until the test runs it, after the image's
    // creation and the control rectangle have been written around it.
    std::function<void(RenderCommandWriter&)> use;
};

const ImageUseCase IMAGE_USES[] = {
        {"Painted", [](auto& w) { w.paintOffscreenImage(SOURCE, 0, 0, CAIRO_FILTER_NEAREST); }},
        {"PaintedWithAlpha", [](auto& w) { w.paintOffscreenImageWithAlpha(SOURCE, 0, 0, 0.5); }},
        {"MaskedWith", [](auto& w) { w.maskOffscreenImage(SOURCE, 0, 0); }},
        {"MaskedWithAsASurface", [](auto& w) { w.mask(SOURCE, 0, 0); }},
};

class FailedImageTest : public ExecutorImageTest,
                        public ::testing::WithParamInterface<std::tuple<FailedImageCase, ImageUseCase>> {};

// cairo made the image in an error state, which a context would take over
// for good: such an image draws nothing and leaves the output drawing.
TEST_P(FailedImageTest, DrawsNothingAndLeavesTheOutputDrawing) {
    const auto& [failed, use] = GetParam();
    uint32_t* pixels = image(2, 1);
    RenderCommandWriter writer;
    // The colour is set before the image is used, so that a mask which did draw would show as red
    // in pixel 0.
    writer.createOffScreenImage(SOURCE, failed.width, failed.height, failed.format).setExactColor(RED);
    use.use(writer);
    // This rectangle is the control: it reddens pixel 1 only if the context did not take over the
    // image's error.
    writer.rectangle(1, 0, 1, 1).fill();
    run(writer);
    EXPECT_EQ(row(pixels, 0, 2), (std::vector<uint32_t>{CLEAR, RED}));
}

// Combine pairs every failed image with every use, 3 x 4 = 12 tests. gtest wants the names unique,
// so both parts go into them, as in NegativeWidthPainted.
INSTANTIATE_TEST_SUITE_P(Images, FailedImageTest,
                         ::testing::Combine(::testing::ValuesIn(FAILED_IMAGES),
                                            ::testing::ValuesIn(IMAGE_USES)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// cairo keeps an image's surface alive while a context still draws on it;
// pixels that the image took over must live as long.
TEST_F(ExecutorImageTest, HandedOverPixelsLiveWhileAnOutputDrawsOnThem) {
    // Past the allocator's largest mapping threshold (32 MiB): freed, the
    // pixels are unmapped at once, and drawing on them faults.
    constexpr int WIDTH = 4096;
    // 4096 x 2100 pixels of 4 bytes are 34,406,400 bytes, just above the 33,554,432 of 32 MiB.
    // With 2048 rows or fewer the block would no longer pass that threshold.
    constexpr int HEIGHT = 2100;
    auto* pixels = static_cast<uint32_t*>(calloc(size_t{WIDTH} * HEIGHT, 4));
    RenderCommandWriter writer;
    // The order is the test: the output is made and selected while the image exists, then the
    // image is deleted, and only then is anything painted. From there on the output's context is
    // what still refers to the surface.
    writer.createOffScreenImageWithPixelData(IMAGE, reinterpret_cast<int64_t>(pixels), WIDTH, HEIGHT,
                                             WIDTH * 4, BITMAP_FORMAT_ARGB32)
            .createGraphicsOutput(IMAGE, OUTPUT)
            .setGraphicsOutput(OUTPUT)
            .deleteResource(IMAGE)
            .setExactColor(RED)
            .paint();
    run(writer);
    // IMAGE can no longer be asked for its pixels, so they are reached through the surface of the
    // output still selected.
    auto* output = dynamic_cast<graphics::CairoNativeGraphicsOutput*>(executor.getCurrentOutput());
    ASSERT_NE(output, nullptr);
    cairo_surface_t* target = cairo_get_target(output->getCairoContext());
    // Cairo wants a surface flushed before its memory is read directly.
    cairo_surface_flush(target);
    const auto* drawn = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(target));
    // The same address shows that cairo draws on the memory handed over and not on a copy; the
    // first and last pixels show that the paint reached both ends of it.
    EXPECT_EQ(drawn, pixels);
    EXPECT_EQ(drawn[0], RED);
    EXPECT_EQ(drawn[size_t{WIDTH} * HEIGHT - 1], RED);
}

// A shift of the width x height area at the image's top left corner, with all six pixels expected
// afterwards, row by row.
struct ShiftCase {
    const char* name;
    // Positive values move to the right and, for dy, down.
    int dx;
    int dy;
    int width;
    int height;
    std::vector<uint32_t> expected;
};

// A 3 x 2 image 1 2 3 / 4 5 6; uncovered pixels keep their values.
const ShiftCase SHIFT_CASES[] = {
        {"WholeImageOneLeft", -1, 0, 3, 2, {2, 3, 3, 5, 6, 6}},
        {"WholeImageOneDown", 0, 1, 3, 2, {1, 2, 3, 1, 2, 3}},
        {"AreaLargerThanTheImage", 1, 0, 9, 9, {1, 1, 2, 4, 4, 5}},
        {"NoMove", 0, 0, 3, 2, {1, 2, 3, 4, 5, 6}},
        {"PastTheWidth", 4, 0, 3, 2, {1, 2, 3, 4, 5, 6}},
        {"LeftByMoreThanTheArea", -3, 0, 2, 2, {1, 2, 3, 4, 5, 6}},
        {"EmptyArea", 1, 0, 0, 2, {1, 2, 3, 4, 5, 6}},
        // No 32-bit negation of the shift reaches these.
        {"LeftByTheMostThereIs", INT32_MIN, 0, 3, 2, {1, 2, 3, 4, 5, 6}},
        {"UpByTheMostThereIs", 0, INT32_MIN, 3, 2, {1, 2, 3, 4, 5, 6}},
};

class ShiftAreaTest : public ExecutorImageTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftAreaTest, MovesTheAreaAtTheTopLeft) {
    const ShiftCase& c = GetParam();
    uint32_t* pixels = image(3, 2);
    // The numbers are labels rather than colours: with alpha 0 they are not even valid
    // premultiplied pixels. They show which pixel went where because a shift copies the bits
    // without blending.
    const uint32_t values[] = {1, 2, 3, 4, 5, 6};
    memcpy(pixels, values, sizeof values);
    RenderCommandWriter writer;
    // Source and target overlap, so the copy must not read what it has just written: one to the
    // right, 1 2 3 has to become 1 1 2 and not 1 1 1. An area of 9 x 9 is cut to the image's 3 x
    // 2. A shift by more than the area's size leaves nothing to copy, so no pixel changes.
    writer.shiftArea(IMAGE, c.dx, c.dy, c.width, c.height);
    run(writer);
    EXPECT_EQ(row(pixels, 0, 6), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Moves, ShiftAreaTest, ::testing::ValuesIn(SHIFT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExecutorImageTest, AnAlphaImageIsNotShifted) {
    uint8_t* pixels = heapPixels(std::vector<uint8_t>{1, 2, 3, 4});
    RenderCommandWriter writer;
    // At one byte a pixel, the stride of 4 is exactly the row. Had the shift been carried out, the
    // row would read 2 3 4 4.
    writer.createOffScreenImageWithPixelData(IMAGE, reinterpret_cast<int64_t>(pixels), 4, 1, 4,
                                             BITMAP_FORMAT_A8)
            .shiftArea(IMAGE, -1, 0, 4, 1);
    run(writer);
    EXPECT_EQ((std::vector<uint8_t>(pixels, pixels + 4)), (std::vector<uint8_t>{1, 2, 3, 4}));
}

struct ConvolutionCase {
    const char* name;
    // Only the width told to the executor changes. The source's buffer keeps 4 bytes and its
    // stride stays 4, so a width of 3 still describes valid memory and the convolution is what
    // refuses it.
    int sourceWidth;
    // The kernel is one row high, and its width is the number of weights.
    std::vector<float> weights;
    std::vector<uint8_t> expected;
};

// Source 10 20 30 40 (A8, one row), kernel in 1/256 steps, absolute mode:
// |sum >> 8|.
const ConvolutionCase CONVOLUTION_CASES[] = {
        {"OneIsACopy", 4, {1.0f}, {10, 20, 30, 40}},
        {"HalvesOfTwoNeighbours", 4, {0.5f, 0.5f}, {15, 25, 35, 20}},
        {"SourceOfAnotherSizeIsRefused", 3, {1.0f}, {0, 0, 0, 0}},
};

class ConvolutionTest : public ExecutorImageTest, public ::testing::WithParamInterface<ConvolutionCase> {};

TEST_P(ConvolutionTest, ConvolvesTheSourceIntoTheImage) {
    const ConvolutionCase& c = GetParam();
    // The destination starts as zeros, so a refused convolution shows as four zeros.
    uint8_t* destination = heapPixels(std::vector<uint8_t>(4, 0));
    uint8_t* source = heapPixels(std::vector<uint8_t>{10, 20, 30, 40});
    RenderCommandWriter writer;
    // With weights of 0.5, which are 128 in steps of 1/256, a pixel is combined with its right
    // neighbour: (10 * 128 + 20 * 128) >> 8 = 15. The last pixel has no neighbour, which counts as
    // 0: (40 * 128) >> 8 = 20. A single weight of 1.0 is 256, and the shift by 8 gives each value
    // back.
    writer.createOffScreenImageWithPixelData(IMAGE, reinterpret_cast<int64_t>(destination), 4, 1, 4,
                                             BITMAP_FORMAT_A8)
            .createOffScreenImageWithPixelData(SOURCE, reinterpret_cast<int64_t>(source), c.sourceWidth, 1, 4,
                                               BITMAP_FORMAT_A8)
            .convolute(IMAGE, SOURCE, static_cast<int32_t>(c.weights.size()), 1, c.weights,
                       base::core::CONVOLUTION_ABSOLUTE, 0, 0, 1.0f);
    run(writer);
    EXPECT_EQ((std::vector<uint8_t>(destination, destination + 4)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Kernels, ConvolutionTest, ::testing::ValuesIn(CONVOLUTION_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CairoExecutorFactoryTest, PixelDataIsReadWithCairosStride) {
    CairoNativeRenderCommandExecutor executor;
    // The call below states a stride of 8 for an image one pixel wide, while cairo's own stride
    // for that width is 4. The surface is expected to have the 4, on the same memory, so its
    // second row starts at the second value here.
    uint32_t* pixels = heapPixels(std::vector<uint32_t>{RED, 0xFF00FF00, 0xFF0000FF, 0});
    auto* image = dynamic_cast<CairoNativeOffScreenImage*>(
            executor.createOffScreenImageWithPixelData(pixels, 1, 2, 8, BITMAP_FORMAT_ARGB32));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(cairo_surface_status(image->getCairoSurface()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_stride(image->getCairoSurface()), 4);
    EXPECT_EQ(image->getPixelDataAddress(), pixels);
    // Made by the factory directly and not by a command, the image has no id in the executor, so
    // the test deletes it itself.
    delete image;
}

TEST(CairoExecutorFactoryTest, PixelDataWithAStrideTooSmallIsRefused) {
    CairoNativeRenderCommandExecutor executor;
    uint32_t* pixels = heapPixels(std::vector<uint32_t>{0, 0});
    auto* image = dynamic_cast<CairoNativeOffScreenImage*>(
            executor.createOffScreenImageWithPixelData(pixels, 2, 1, 4, BITMAP_FORMAT_ARGB32));
    // A refusal still returns an image object; it shows only in the status of the surface. Callers
    // therefore cannot tell it by a null pointer.
    ASSERT_NE(image, nullptr);
    EXPECT_NE(cairo_surface_status(image->getCairoSurface()), CAIRO_STATUS_SUCCESS);
    // An output on the refused image must take drawing calls and do nothing with them. The
    // rectangle batch and the paint are both tried.
    graphics::NativeRenderCommandGraphicsOutput* output = image->createGraphicsOutput();
    output->fillRectangles({{0, 0, 2, 1, RED}});
    output->doSetColor({1, 0, 0, 1});
    output->paint();
    // The pixels have to be checked before the image they were handed to is deleted.
    EXPECT_EQ(pixels[0], 0u);
    EXPECT_EQ(pixels[1], 0u);
    delete output;
    delete image;
}

struct RefusedPixelsCase {
    const char* name;
    // Unsigned, so that the largest 32-bit width can be given; the log prints it as 4294967295.
    unsigned width;
    unsigned stride;
    int32_t format;
    // The message without the log's prefix and line end, which the test adds.
    const char* logged;
};

class RefusedPixelsTest : public ::testing::TestWithParam<RefusedPixelsCase> {};

TEST_P(RefusedPixelsTest, AreLoggedForWhatIsWrong) {
    const RefusedPixelsCase& c = GetParam();
    CairoNativeRenderCommandExecutor executor;
    uint32_t* pixels = heapPixels(std::vector<uint32_t>{0, 0});
    ::testing::internal::CaptureStdout();
    // The capture encloses this call alone, so what it holds was written while the image was made.
    // The cast lets a number that is no format, such as 46, through to the factory.
    auto* image = executor.createOffScreenImageWithPixelData(pixels, c.width, 1, c.stride,
                                                             static_cast<graphics::BitmapFormat>(c.format));
    const std::string output = ::testing::internal::GetCapturedStdout();
    // What the logger writes before the prefix is left open, but the line break right after the
    // message means that nothing may follow it.
    EXPECT_NE(output.find(std::string(" graphics warning] ") + c.logged + "\n"), std::string::npos) << output;
    delete image;
}

// Two ARGB32 pixels need 8 bytes, so a stride of 4 is too small. The last case has a stride too
// small for its width as well, yet the width is what must be reported, so that check has to come
// before the one on the stride.
INSTANTIATE_TEST_SUITE_P(
        Pixels, RefusedPixelsTest,
        ::testing::Values(
                RefusedPixelsCase{"UnknownFormat", 2, 8, 46, "Refused image pixels of unknown format 46"},
                RefusedPixelsCase{"StrideTooSmall", 2, 4, BITMAP_FORMAT_ARGB32,
                                  "Refused image pixels whose stride is smaller than the width needs"},
                RefusedPixelsCase{"TooWideForCairo", 0xFFFFFFFF, 8, BITMAP_FORMAT_ARGB32,
                                  "Refused image pixels too wide for cairo: 4294967295"}),
        [](const auto& info) { return std::string(info.param.name); });

TEST(CairoExecutorFactoryTest, ModifiablePixelsAreWrittenThroughTheirAddress) {
    CairoNativeRenderCommandExecutor executor;
    auto* image = executor.createOffScreenImageWithModifiablePixels(2, 1, BITMAP_FORMAT_ARGB32);
    auto* pixels = static_cast<uint32_t*>(image->getPixelDataAddress());
    ASSERT_NE(pixels, nullptr);
    pixels[1] = RED;
    // Has to follow the last direct write and come before the image is drawn from, as it tells the
    // image that its memory was changed from outside.
    image->finishedModifyingPixelData();
    auto* target = executor.createOffScreenImageWithModifiablePixels(2, 1, BITMAP_FORMAT_ARGB32);
    graphics::NativeRenderCommandGraphicsOutput* output = target->createGraphicsOutput();
    output->paintOffscreenImage(image, 0, 0, CAIRO_FILTER_NEAREST);
    delete output;
    // Pixel 1 was written by hand in the source image, so finding it in the target shows that the
    // written memory is what gets painted.
    EXPECT_EQ(static_cast<uint32_t*>(target->getPixelDataAddress())[1], RED);
    delete target;
    delete image;
}

TEST(CairoExecutorFactoryTest, SystemMemoryStaysTheCallers) {
    CairoNativeRenderCommandExecutor executor;
    // The vector owns this memory, so the image must not free it. Reading the pixels after output
    // and image are deleted checks that they are still there and hold what was drawn.
    std::vector<uint32_t> pixels(2, 0);
    auto* image = executor.createSurfaceThatRendersToSystemMemory(pixels.data(), 2, 1, BITMAP_FORMAT_ARGB32);
    graphics::NativeRenderCommandGraphicsOutput* output = image->createGraphicsOutput();
    // Components run from 0 to 1, in the order red, green, blue, alpha; opaque red is stored as
    // 0xFFFF0000, which is RED.
    output->doSetColor({1, 0, 0, 1});
    output->paint();
    delete output;
    delete image;
    EXPECT_EQ(pixels, (std::vector<uint32_t>{RED, RED}));
}

}  // namespace
}  // namespace harlix::testing
