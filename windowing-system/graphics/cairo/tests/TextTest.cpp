// Text through the Cairo output with a DejaVu font loaded by path: where ink
// lands and what stays untouched, not the glyphs' pixels; text that cairo
// would refuse, through the executor's text commands and straight into the
// subpixel renderer. And the renderer's filter on its own, whose arithmetic is
// exact.

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "PixelImage.h"
#include "graphics/RenderCommandWriter.h"
#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"
#include "windowing-system/graphics/cairo/CairoNativeRenderCommandExecutor.h"
#include "windowing-system/graphics/cairo/CairoResources.h"
#include "windowing-system/graphics/cairo/SubpixelText.h"
#include "windowing-system/graphics/core/FreeTypeLibrary.h"

namespace harlix::testing {
namespace {

using graphics::CairoNativeGraphicsOutput;
using graphics::NativeRenderCommandColor;

constexpr const char* DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr uint32_t GREY = 0x80404040;  // premultiplied, half transparent
const NativeRenderCommandColor BLACK_TEXT{0, 0, 0, 1};

// A cairo font face over DejaVu Sans.
class DejaVuFace {
public:
    DejaVuFace() {
        EXPECT_EQ(FT_New_Face(graphics::FreeTypeLibrary::getInstance().getLibrary(), DEJAVU_SANS, 0, &ftFace),
                  0);
        face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    }
    ~DejaVuFace() {
        cairo_font_face_destroy(face);
        FT_Done_Face(ftFace);
    }
    cairo_font_face_t* get() const { return face; }

private:
    FT_Face ftFace = nullptr;
    cairo_font_face_t* face = nullptr;
};

// The box of the pixels that differ from `background`; empty when none do.
struct InkBox {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < 0; }
};

InkBox inkOf(const PixelImage& image, uint32_t background) {
    InkBox box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.at(x, y) != background) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y)};
            }
        }
    }
    return box;
}

class TextTest : public ::testing::Test {
protected:
    TextTest() : image(200, 60, GREY), output(image.surface) {
        cairo_set_font_face(output.getCairoContext(), face.get());
        output.setFontSize(20);
    }

    DejaVuFace face;
    PixelImage image;
    CairoNativeGraphicsOutput output;
};

TEST_F(TextTest, DrawTextInksAroundItsBaselineAndLeavesAlphaAlone) {
    output.drawText(20, 40, "Hello", BLACK_TEXT);
    const InkBox ink = inkOf(image, GREY);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 19);
    EXPECT_LT(ink.left, 24);
    EXPECT_LT(ink.bottom, 46);  // DejaVu's descent at 20 pixels is below 5
    EXPECT_GT(ink.top, 40 - 20);
    EXPECT_LT(ink.top, 30);
    EXPECT_GT(ink.right, 60);  // five letters are wider than 40 pixels
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_EQ(image.at(x, y) >> 24, 0x80u) << x << ", " << y;
        }
    }
}

TEST_F(TextTest, DrawTextKeepsInsideTheClip) {
    output.rectangle(0, 0, 35, 60);
    output.clip();
    output.drawText(20, 40, "Hello", BLACK_TEXT);
    const InkBox ink = inkOf(image, GREY);
    ASSERT_FALSE(ink.empty());
    EXPECT_LT(ink.right, 35);
}

TEST_F(TextTest, DrawTextFollowsTheTranslation) {
    output.translate(100, 0);
    output.drawText(20, 40, "Hi", BLACK_TEXT);
    const InkBox ink = inkOf(image, GREY);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 119);
}

TEST_F(TextTest, DrawTextWritesNothingPastTheImage) {
    output.drawText(190, 10, "Hello world", BLACK_TEXT);
    const InkBox right = inkOf(image, GREY);
    ASSERT_FALSE(right.empty());
    EXPECT_GE(right.left, 189);

    PixelImage other(200, 60, GREY);
    CairoNativeGraphicsOutput onOther(other.surface);
    cairo_set_font_face(onOther.getCairoContext(), face.get());
    onOther.setFontSize(20);
    onOther.drawText(-30, 68, "Hello world", BLACK_TEXT);
    const InkBox lowerLeft = inkOf(other, GREY);
    ASSERT_FALSE(lowerLeft.empty());
    EXPECT_EQ(lowerLeft.left, 0);
    EXPECT_GE(lowerLeft.top, 68 - 20);
}

TEST_F(TextTest, TextIsCutAtTheBuffersWidth) {
    PixelImage wide(7000, 40, GREY);
    CairoNativeGraphicsOutput onWide(wide.surface);
    cairo_set_font_face(onWide.getCairoContext(), face.get());
    onWide.setFontSize(20);
    onWide.drawText(10, 30, std::string(400, 'M').c_str(), BLACK_TEXT);
    const InkBox ink = inkOf(wide, GREY);
    ASSERT_FALSE(ink.empty());
    EXPECT_GT(ink.right, 5000);
    EXPECT_LT(ink.right, 9 + 5120);
}

TEST_F(TextTest, VerticalTextReadsDownwardClockwiseAndUpwardOtherwise) {
    PixelImage tall(60, 200, GREY);
    CairoNativeGraphicsOutput onTall(tall.surface);
    cairo_set_font_face(onTall.getCairoContext(), face.get());
    onTall.setFontSize(20);
    onTall.drawVerticalText(30, 100, "Hello", BLACK_TEXT, true);
    const InkBox downward = inkOf(tall, GREY);
    ASSERT_FALSE(downward.empty());
    EXPECT_GE(downward.top, 99);
    EXPECT_GT(downward.bottom, 140);
    EXPECT_GE(downward.left, 29);  // the glyphs' tops point right of their baseline, x = 30
    EXPECT_GT(downward.right, 40);

    PixelImage other(60, 200, GREY);
    CairoNativeGraphicsOutput onOther(other.surface);
    cairo_set_font_face(onOther.getCairoContext(), face.get());
    onOther.setFontSize(20);
    onOther.drawVerticalText(30, 100, "Hello", BLACK_TEXT, false);
    const InkBox upward = inkOf(other, GREY);
    ASSERT_FALSE(upward.empty());
    EXPECT_LE(upward.bottom, 101);
    EXPECT_LT(upward.top, 60);
    EXPECT_LE(upward.right, 31);  // the glyphs' tops point left
    EXPECT_LT(upward.left, 20);
}

cairo_status_t countBytes(void* closure, const unsigned char*, unsigned int length) {
    *static_cast<size_t*>(closure) += length;
    return CAIRO_STATUS_SUCCESS;
}

size_t pdfSize(const std::function<void(CairoNativeGraphicsOutput&)>& draw, cairo_font_face_t* face) {
    size_t bytes = 0;
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(countBytes, &bytes, 200, 60);
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATE_DATE, "2020-01-01T00:00:00Z");
    {
        CairoNativeGraphicsOutput output(pdf);
        cairo_set_font_face(output.getCairoContext(), face);
        output.setFontSize(20);
        draw(output);
    }
    cairo_surface_destroy(pdf);
    return bytes;
}

TEST_F(TextTest, DrawTextPutsNothingIntoAPdf) {
    const size_t empty = pdfSize([](CairoNativeGraphicsOutput&) {}, face.get());
    EXPECT_EQ(pdfSize([](CairoNativeGraphicsOutput& o) { o.drawText(20, 40, "Hello", BLACK_TEXT); },
                      face.get()),
              empty);
    EXPECT_GT(pdfSize([](CairoNativeGraphicsOutput& o) { o.showText("Hello"); }, face.get()), empty + 1000);
}

// cairo puts a font into its error state for good when it is given text that
// is not UTF-8; the back buffer of the thread then must not keep what it held.
TEST_F(TextTest, TheBackBufferRecoversFromTextCairoRefused) {
    auto drawn = [&](const char* utf8) {
        PixelImage other(200, 60, GREY);
        CairoNativeGraphicsOutput onOther(other.surface);
        cairo_set_font_face(onOther.getCairoContext(), face.get());
        onOther.setFontSize(20);
        onOther.drawText(20, 40, utf8, BLACK_TEXT);
        return other.pixels();
    };
    const std::vector<uint32_t> ok = drawn("Ok");
    EXPECT_TRUE(drawn("Hi") != ok);
    drawn("\xED\xA0\x80");  // a lone surrogate, encoded as if it were a character
    EXPECT_TRUE(drawn("Ok") == ok);
}

// Text commands replayed by the executor, each image with an output of its
// own using DejaVu Sans at 20 pixels.
class TextCommandTest : public ::testing::Test {
protected:
    static constexpr int32_t FACE = 1;
    static constexpr int WIDTH = 200;
    static constexpr int HEIGHT = 60;

    TextCommandTest() { executor.registerResource(FACE, new graphics::CairoNativeFontFace(face.get())); }

    // Adds the commands that select a new image; its pixels are filled with GREY.
    const std::vector<uint32_t>& selectNewImage(RenderCommandWriter& writer) {
        std::vector<uint32_t>& pixels = images.emplace_back(WIDTH * HEIGHT, GREY);
        const auto image = static_cast<int32_t>(2 * images.size());
        executor.registerResource(
                image, executor.createSurfaceThatRendersToSystemMemory(pixels.data(), WIDTH, HEIGHT,
                                                                       graphics::BITMAP_FORMAT_ARGB32));
        writer.createGraphicsOutput(image, image + 1)
                .setGraphicsOutput(image + 1)
                .setFontFace(FACE)
                .setFontSize(20);
        return pixels;
    }
    void run(const RenderCommandWriter& writer) {
        executor.executeCommands(nullptr, writer.data().data(), writer.data().size(), writer.commandCount());
    }

    DejaVuFace face;
    std::deque<std::vector<uint32_t>> images;
    graphics::CairoNativeRenderCommandExecutor executor;
};

TEST_F(TextCommandTest, ALoneSurrogateInDrawTextLeavesLaterTextIntact) {
    RenderCommandWriter writer;
    const std::vector<uint32_t>& first = selectNewImage(writer);
    writer.drawText(20, 40, u"Ok", 0xFF000000);
    const std::vector<uint32_t>& other = selectNewImage(writer);
    writer.drawText(20, 40, u"Hi", 0xFF000000);
    const std::vector<uint32_t>& cut = selectNewImage(writer);
    writer.drawText(20, 40, u"\xD83D", 0xFF000000);
    const std::vector<uint32_t>& again = selectNewImage(writer);
    writer.drawText(20, 40, u"Ok", 0xFF000000);
    run(writer);
    const std::vector<uint32_t> blank(WIDTH * HEIGHT, GREY);
    EXPECT_TRUE(first != blank);
    EXPECT_TRUE(other != first);
    EXPECT_TRUE(cut != blank);  // the replacement character
    EXPECT_TRUE(again == first);
}

struct TextCommandCase {
    const char* name;
    std::function<void(RenderCommandWriter&)> write;
};

// The case's commands on a new image, then its top-left 2 x 2 pixels filled red.
class TextCommandCaseTest : public TextCommandTest, public ::testing::WithParamInterface<TextCommandCase> {
protected:
    const std::vector<uint32_t>& runThenFillTheCorner() {
        RenderCommandWriter writer;
        const std::vector<uint32_t>& pixels = selectNewImage(writer);
        GetParam().write(writer);
        writer.setExactColor(0xFFFF0000).rectangle(0, 0, 2, 2).fill();
        run(writer);
        return pixels;
    }
};

class LoneSurrogateTest : public TextCommandCaseTest {};

TEST_P(LoneSurrogateTest, LeavesTheOutputDrawing) {
    EXPECT_EQ(runThenFillTheCorner()[0], 0xFFFF0000u);
}

INSTANTIATE_TEST_SUITE_P(
        Commands, LoneSurrogateTest,
        ::testing::Values(TextCommandCase{"showText", [](auto& w) { w.moveTo(20, 40).showText(u"a\xDE00"); }},
                          TextCommandCase{"drawVerticalText",
                                          [](auto& w) {
                                              w.drawVerticalText(20, 40,
                                                                 u"\xD83D"
                                                                 u"a",
                                                                 0xFF000000, true);
                                          }}),
        [](const auto& info) { return std::string(info.param.name); });

// FreeType makes no glyphs of 65,536 device pixels or more, and cairo would
// lose the scaled font it tried to make for each such text (which the
// sanitizer build's leak check sees): such text draws nothing, and the output
// goes on drawing.
class OversizedTextTest : public TextCommandCaseTest {};

TEST_P(OversizedTextTest, DrawsNothingAndLeavesTheOutputDrawing) {
    const std::vector<uint32_t>& pixels = runThenFillTheCorner();
    EXPECT_EQ(pixels[0], 0xFFFF0000u);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), GREY), WIDTH * HEIGHT - 4);
}

INSTANTIATE_TEST_SUITE_P(
        Commands, OversizedTextTest,
        ::testing::Values(
                TextCommandCase{"showTextAtTheSmallestSizeTooLarge",
                                [](auto& w) { w.setFontSize(65536).moveTo(0, 0).showText(u"I"); }},
                TextCommandCase{
                        "drawTextScaledPastTheLimit",
                        [](auto& w) { w.save().scale(4000, 1).drawText(0, 0, u"I", 0xFF000000).restore(); }},
                TextCommandCase{"drawTextTooLargeOnlyInTheWideBuffer",
                                [](auto& w) { w.setFontSize(30000).drawText(0, 0, u"I", 0xFF000000); }},
                TextCommandCase{"drawVerticalTextAtAnEnormousSize",
                                [](auto& w) {
                                    w.setFontSize(1.6e11).drawVerticalText(0, 0, u"I", 0xFF000000, true);
                                }}),
        [](const auto& info) { return std::string(info.param.name); });

struct FilterCase {
    const char* name;
    std::vector<uint8_t> row;
    int firstTap;
    int s;
    int coverageScale;
    graphics::SubpixelCoverage expected;
};

// Weights 32, 76, 100, 76, 32 (s = 1) or 32, 56, 80, 56, 32, times the scale;
// each sum >> 16, at most 256. One 255 under red's middle tap, green's second
// and blue's first: 255 x 100 x 256 >> 16 = 99, 255 x 76 x 256 >> 16 = 75,
// 255 x 32 x 256 >> 16 = 31.
const FilterCase FILTER_CASES[] = {
        {"OneCoveredByte", {0, 0, 0, 255, 0, 0, 0, 0}, 1, 1, 256, {99, 75, 31}},
        {"OneCoveredByteWiderScale", {0, 0, 0, 255, 0, 0, 0, 0}, 1, 2, 256, {79, 55, 31}},
        {"HalfAlpha", {0, 0, 0, 255, 0, 0, 0, 0}, 1, 1, 128, {49, 37, 15}},
        {"FullCoverageIsLimited", {255, 255, 255, 255, 255, 255, 255}, 0, 1, 256, {256, 256, 256}},
        // Bytes 2 to 4 of a 5-byte row, the rest past its end: red 208 x 255 / 256,
        // green 108 x 255 / 256, blue 32 x 255 / 256.
        {"TapsPastTheRowReadAsZero", {255, 255, 255, 255, 255}, 2, 1, 256, {207, 107, 31}},
};

class SubpixelFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(SubpixelFilterTest, EachChannelWeighsItsOwnFiveTaps) {
    const FilterCase& c = GetParam();
    const graphics::SubpixelCoverage coverage =
            graphics::filterSubpixelCoverage(c.row.data(), static_cast<int>(c.row.size()), c.firstTap,
                                             graphics::subpixelFilterWeights(c.s, c.coverageScale));
    EXPECT_EQ(coverage.red, c.expected.red);
    EXPECT_EQ(coverage.green, c.expected.green);
    EXPECT_EQ(coverage.blue, c.expected.blue);
}

INSTANTIATE_TEST_SUITE_P(Taps, SubpixelFilterTest, ::testing::ValuesIn(FILTER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harlix::testing
