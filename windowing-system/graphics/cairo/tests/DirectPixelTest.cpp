// The drawing that writes pixels straight into the target: rectangle batches,
// single rectangles and waveforms, byte for byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "PixelImage.h"
#include "base/core/Exceptions.h"
#include "base/core/MemoryInputStream.h"
#include "graphics/RenderCommandWriter.h"
#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"

namespace harlix::testing {
namespace {

using graphics::CairoNativeGraphicsOutput;
using graphics::FillRect;
using Map = std::vector<std::string>;

constexpr uint32_t BLACK = 0xFF000000;
constexpr uint32_t RED = 0xFFFF0000;

struct BlendCase {
    const char* name;
    uint32_t destination;
    uint32_t argb;
    uint32_t throughFillRectangle;
    uint32_t throughFillRectangles;
};

// (source x A + destination x (256 - A)) >> 8 per colour, alpha 255; the
// batch stores opaque colours as they are.
const BlendCase BLEND_CASES[] = {
        {"OpaqueRedOverBlack", BLACK, 0xFFFF0000, 0xFFFE0000, 0xFFFF0000},
        {"HalfRedOverBlack", BLACK, 0x80FF0000, 0xFF7F0000, 0xFF7F0000},
        {"HalfRedOverWhite", 0xFFFFFFFF, 0x80FF0000, 0xFFFF7F7F, 0xFFFF7F7F},
        {"ClearKeepsColourAndSetsAlpha", 0x80102030, 0x00FF0000, 0xFF102030, 0xFF102030},
};

class BlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendTest, FillRectangleBlendsEvenAtFullAlpha) {
    const BlendCase& c = GetParam();
    PixelImage image(2, 1, c.destination);
    CairoNativeGraphicsOutput(image.surface).fillRectangle(0, 0, 1, 1, static_cast<int>(c.argb));
    EXPECT_EQ(image.at(0, 0), c.throughFillRectangle);
    EXPECT_EQ(image.at(1, 0), c.destination);
}

TEST_P(BlendTest, FillRectanglesStoresOpaqueColoursAndBlendsTheRest) {
    const BlendCase& c = GetParam();
    PixelImage image(2, 1, c.destination);
    CairoNativeGraphicsOutput(image.surface).fillRectangles({{0, 0, 1, 1, c.argb}});
    EXPECT_EQ(image.at(0, 0), c.throughFillRectangles);
    EXPECT_EQ(image.at(1, 0), c.destination);
}

INSTANTIATE_TEST_SUITE_P(Colours, BlendTest, ::testing::ValuesIn(BLEND_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

struct RectanglesCase {
    const char* name;
    double tx;
    double ty;
    FillRect rectangle;
    Map expected;
};

const RectanglesCase RECTANGLES_CASES[] = {
        {"Plain", 0, 0, {1, 1, 3, 3, RED}, {"......", ".##...", ".##...", "......"}},
        {"FractionalEdgesTruncate",
         0,
         0,
         {0.9f, 0.5f, 2.9f, 1.9f, RED},
         {"##....", "......", "......", "......"}},
        {"TranslationTruncated", 2.7, 1.2, {0, 0, 2, 1, RED}, {"......", "..##..", "......", "......"}},
        {"NegativeTranslationTruncatedTowardZero",
         -1.5,
         0,
         {2, 0, 4, 1, RED},
         {".##...", "......", "......", "......"}},
        {"LeftOfTheImageFromColumnZero", 0, 0, {-3, 2, 2, 3, RED}, {"......", "......", "##....", "......"}},
        {"PastTheEdgesClipped", 0, 0, {4, 2, 9, 9, RED}, {"......", "......", "....##", "....##"}},
        {"EntirelyOutside", 0, 0, {7, 0, 9, 2, RED}, {"......", "......", "......", "......"}},
        {"Empty", 0, 0, {3, 1, 3, 3, RED}, {"......", "......", "......", "......"}},
};

class FillRectanglesGeometryTest : public ::testing::TestWithParam<RectanglesCase> {};

TEST_P(FillRectanglesGeometryTest, OnlyTheTranslationCountsAndTheImageClips) {
    const RectanglesCase& c = GetParam();
    PixelImage image(6, 4, BLACK);
    CairoNativeGraphicsOutput output(image.surface);
    output.translate(c.tx, c.ty);
    output.fillRectangles({c.rectangle});
    EXPECT_EQ(image.map(RED, BLACK), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Edges, FillRectanglesGeometryTest, ::testing::ValuesIn(RECTANGLES_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FillRectanglesTest, ScaleRotationAndClipAreIgnored) {
    PixelImage image(6, 4, BLACK);
    CairoNativeGraphicsOutput output(image.surface);
    output.rectangle(0, 0, 1, 1);
    output.clip();
    output.scale(2, 2);
    output.rotate(1);
    output.fillRectangles({{1, 1, 3, 2, RED}});
    EXPECT_EQ(image.map(RED, BLACK), (Map{"......", ".##...", "......", "......"}));
}

TEST(FillRectangleTest, TranslatedTruncatedAndClippedAtTheEdges) {
    PixelImage image(6, 4, BLACK);
    CairoNativeGraphicsOutput output(image.surface);
    output.translate(-1.7, 2.9);
    output.fillRectangle(0, 0, 3, 5, static_cast<int>(0x80FF0000));
    EXPECT_EQ(image.map(0xFF7F0000, BLACK), (Map{"......", "......", "##....", "##...."}));
}

TEST(DirectPixelTest, OnlyThirtyTwoBitImagesAreWritten) {
    for (cairo_format_t format : {CAIRO_FORMAT_A8, CAIRO_FORMAT_A1, CAIRO_FORMAT_RGB16_565}) {
        PixelImage image(4, 2, 0, format);
        CairoNativeGraphicsOutput output(image.surface);
        output.fillRectangles({{0, 0, 4, 2, RED}});
        output.fillRectangle(0, 0, 4, 2, static_cast<int>(RED));
        cairo_surface_flush(image.surface);
        const unsigned char* data = cairo_image_surface_get_data(image.surface);
        const int bytes = cairo_image_surface_get_stride(image.surface) * 2;
        EXPECT_EQ(std::vector<unsigned char>(data, data + bytes), std::vector<unsigned char>(bytes, 0))
                << format;
    }
}

TEST(DirectPixelTest, AnOpaqueImageIsWrittenAsWell) {
    PixelImage image(2, 1, BLACK, CAIRO_FORMAT_RGB24);
    CairoNativeGraphicsOutput(image.surface).fillRectangles({{0, 0, 1, 1, RED}});
    EXPECT_EQ(image.at(0, 0), RED);
}

struct UnwritableTargetCase {
    const char* name;
    cairo_surface_t* (*create)();
};

cairo_surface_t* alphaImage() {
    return cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 2);
}

cairo_surface_t* recording() {
    return cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
}

// Draws directly on a target that carries mime data; true when the mime data
// are still there.
bool drawDirectlyKeepsTheMimeData(cairo_surface_t* target) {
    static const unsigned char PNG[] = {0x89, 'P', 'N', 'G'};
    cairo_surface_set_mime_data(target, CAIRO_MIME_TYPE_PNG, PNG, sizeof PNG, nullptr, nullptr);
    {
        CairoNativeGraphicsOutput output(target);
        output.fillRectangles({{0, 0, 4, 2, RED}});
        output.fillRectangle(0, 0, 4, 2, static_cast<int>(RED));
    }
    const unsigned char* mime = nullptr;
    unsigned long length = 0;
    cairo_surface_get_mime_data(target, CAIRO_MIME_TYPE_PNG, &mime, &length);
    cairo_surface_destroy(target);
    return length == sizeof PNG;
}

class UnwritableTargetDeathTest : public ::testing::TestWithParam<UnwritableTargetCase> {};

// A surface whose pixels are written behind cairo's back must be flushed
// first and marked dirty afterwards; cairo asserts the flush when it is
// marked dirty (for example, that the mime data which a flush drops are
// gone). A target that direct drawing does not write is neither.
TEST_P(UnwritableTargetDeathTest, IsNeitherFlushedNorMarkedDirty) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(drawDirectlyKeepsTheMimeData(GetParam().create()) ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Targets, UnwritableTargetDeathTest,
                         ::testing::Values(UnwritableTargetCase{"AlphaImage", alphaImage},
                                           UnwritableTargetCase{"Recording", recording}),
                         [](const auto& info) { return std::string(info.param.name); });

// A recording keeps what its sources held when they were painted: writing
// a source directly afterwards must not change the recording.
TEST(DirectPixelTest, ARecordingKeepsWhatItsSourceHeldBefore) {
    PixelImage source(1, 1, BLACK);
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* recorder = cairo_create(recording);
    cairo_set_source_surface(recorder, source.surface, 0, 0);
    cairo_paint(recorder);
    cairo_destroy(recorder);

    CairoNativeGraphicsOutput(source.surface).fillRectangles({{0, 0, 1, 1, RED}});

    PixelImage replayed(1, 1, 0);
    CairoNativeGraphicsOutput onReplayed(replayed.surface);
    cairo_set_source_surface(onReplayed.getCairoContext(), recording, 0, 0);
    cairo_paint(onReplayed.getCairoContext());
    cairo_surface_destroy(recording);
    EXPECT_EQ(replayed.at(0, 0), BLACK);
    EXPECT_EQ(source.at(0, 0), RED);
}

// The operands of a waveform after its first five, built byte by byte.
class Waveform {
public:
    Waveform() { writer.boolean(false); }
    Waveform& absent() {
        writer.boolean(false);
        return *this;
    }
    Waveform& column(uint32_t argb, std::initializer_list<std::pair<uint8_t, uint8_t>> lowHighPairs) {
        writer.boolean(true).colour(argb);
        for (const auto& [low, high] : lowHighPairs) {
            writer.byte(low).byte(high);
        }
        return *this;
    }
    Waveform& trailer(uint8_t value) {
        writer.byte(value);
        return *this;
    }
    const std::vector<uint8_t>& bytes() const { return writer.data(); }

private:
    RenderCommandWriter writer;
};

struct WaveformCase {
    const char* name;
    long long x;
    int columns;
    int oversampling;
    Waveform data;
    Map expected;  // '#' red, '-' 0xFF7F0000, '+' 0xFF800000, '.' black
};

// h = 10: half 5, centre row 5. A pair (low, high) spans rows
// (int)(5 - high/255 x 5) to (int)(5 + low/255 x 5): (255, 255) rows 0 to 10
// (9 in the image), (0, 0) row 5, (64, 128) rows 2 to 6.
const WaveformCase WAVEFORM_CASES[] = {
        {"OversamplingOneStoresFullAlpha",
         0,
         2,
         1,
         Waveform().column(RED, {{255, 255}}).column(RED, {{64, 128}}),
         {"#.", "#.", "##", "##", "##", "##", "##", "#.", "#.", "#."}},
        {"AbsentColumnsAreLeftAlone",
         0,
         3,
         1,
         Waveform().absent().column(RED, {{0, 0}}).absent(),
         {"...", "...", "...", "...", "...", ".#.", "...", "...", "...", "..."}},
        {"OversamplingTwoCountsPairs",
         0,
         1,
         2,
         Waveform().column(RED, {{255, 255}, {0, 0}}),
         {"-", "-", "-", "-", "-", "#", "-", "-", "-", "-"}},
        {"HalfAlphaCountsOneMore",
         0,
         1,
         1,
         Waveform().column(0x80FF0000, {{0, 0}}),
         {".", ".", ".", ".", ".", "+", ".", ".", ".", "."}},
        {"ColumnsPastTheEdgeAreRead",
         1,
         3,
         1,
         Waveform().column(RED, {{0, 0}}).column(RED, {{0, 0}}).column(RED, {{0, 0}}),
         {"..", "..", "..", "..", "..", ".#", "..", "..", "..", ".."}},
        {"ColumnsLeftOfTheEdgeAreRead",
         -1,
         2,
         1,
         Waveform().column(RED, {{0, 0}}).column(RED, {{0, 0}}),
         {"..", "..", "..", "..", "..", "#.", "..", "..", "..", ".."}},
};

class WaveformTest : public ::testing::TestWithParam<WaveformCase> {};

TEST_P(WaveformTest, ColumnsCoverTheRowsOfTheirPairs) {
    const WaveformCase& c = GetParam();
    const int width = static_cast<int>(c.expected[0].size());
    PixelImage image(width, 10, BLACK);
    Waveform data = c.data;
    data.trailer(0x5A);
    base::core::MemoryInputStream stream(data.bytes().data(), data.bytes().size());
    CairoNativeGraphicsOutput(image.surface).paintWaveform(c.x, 0, c.columns, 10, c.oversampling, stream);
    Map drawn;
    for (int y = 0; y < 10; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            switch (image.at(x, y)) {
                case RED:
                    row += '#';
                    break;
                case 0xFF7F0000:
                    row += '-';
                    break;
                case 0xFF800000:
                    row += '+';
                    break;
                case BLACK:
                    row += '.';
                    break;
                default:
                    row += '?';
            }
        }
        drawn.push_back(row);
    }
    EXPECT_EQ(drawn, c.expected);
    EXPECT_EQ(stream.readByte(), 0x5A) << "the stream stops at the next command";
}

INSTANTIATE_TEST_SUITE_P(Columns, WaveformTest, ::testing::ValuesIn(WAVEFORM_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaveformDataTest, DataThatEndsEarlyThrowsAndKeepsWhatWasDrawn) {
    PixelImage image(2, 10, BLACK);
    const std::vector<uint8_t> data = Waveform().column(RED, {{0, 0}}).column(RED, {}).bytes();
    base::core::MemoryInputStream stream(data.data(), data.size());
    EXPECT_THROW(CairoNativeGraphicsOutput(image.surface).paintWaveform(0, 0, 2, 10, 1, stream),
                 base::core::EOSException);
    EXPECT_EQ(image.at(0, 5), RED);
}

}  // namespace
}  // namespace harlix::testing
