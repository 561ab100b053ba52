// The framing of the render-command targets against the tests' stream writer:
// for every command the targets run, and every visualiser method, exactly
// the operands the writer wrote are taken, so that the next command's word
// follows them; what would end the process is left out.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "PixelBoundedExecutor.h"
#include "RenderCommandFraming.h"
#include "RenderCommandFuzzing.h"
#include "VisualiserFuzzing.h"
#include "graphics/RenderCommandWriter.h"
#include "graphics/VisualiserCommands.h"
#include "windowing-system/graphics/cairo/CairoNativeRenderCommandExecutor.h"
#include "windowing-system/graphics/core/RenderCommand.h"

namespace harlix::fuzzing {
namespace {

using testing::RenderCommandWriter;

struct FramingCase {
    const char* name;
    std::function<void(RenderCommandWriter&)> write;
    Framing framing;
};

const std::array<double, 3> DASHES = {3, 1, 2};
const std::array<float, 6> WEIGHTS = {1, 2, 3, 4, 5, 6};
const RenderCommandWriter::Rectangle AREAS[] = {{0, 0, 10, 10}, {5, 5, 20, 8}};
const RenderCommandWriter::Rectangle AREA = {1, 2, 3, 4};

const FramingCase CASES[] = {
        {"Save", [](auto& w) { w.save(); }, Framing::NEXT},
        {"Restore", [](auto& w) { w.restore(); }, Framing::NEXT},
        {"Clip", [](auto& w) { w.clip(); }, Framing::NEXT},
        {"Translate", [](auto& w) { w.translate(1, 2); }, Framing::NEXT},
        {"Rotate", [](auto& w) { w.rotate(1); }, Framing::NEXT},
        {"Scale", [](auto& w) { w.scale(1, 2); }, Framing::NEXT},
        {"SetFontFace", [](auto& w) { w.setFontFace(4); }, Framing::NEXT},
        {"SetAdjustedColor", [](auto& w) { w.setAdjustedColor(1); }, Framing::NEXT},
        {"SetExactColor", [](auto& w) { w.setExactColor(1); }, Framing::NEXT},
        {"SetColorPattern", [](auto& w) { w.setColorPattern(6); }, Framing::NEXT},
        {"SetLineWidth", [](auto& w) { w.setLineWidth(2); }, Framing::NEXT},
        {"SetDash", [](auto& w) { w.setDash(DASHES, 0.5); }, Framing::NEXT},
        {"SetFillRule", [](auto& w) { w.setFillRule(1); }, Framing::NEXT},
        {"SetLineCap", [](auto& w) { w.setLineCap(1); }, Framing::NEXT},
        {"SetLineJoin", [](auto& w) { w.setLineJoin(1); }, Framing::NEXT},
        {"SetMiterLimit", [](auto& w) { w.setMiterLimit(4); }, Framing::NEXT},
        {"SetOperator", [](auto& w) { w.setOperator(2); }, Framing::NEXT},
        {"SetAntiAliasMode", [](auto& w) { w.setAntiAliasMode(1); }, Framing::NEXT},
        {"SetTolerance", [](auto& w) { w.setTolerance(0.1); }, Framing::NEXT},
        {"NewPath", [](auto& w) { w.newPath(); }, Framing::NEXT},
        {"NewSubPath", [](auto& w) { w.newSubPath(); }, Framing::NEXT},
        {"CopyPath", [](auto& w) { w.copyPath(3); }, Framing::NEXT},
        {"ClosePath", [](auto& w) { w.closePath(); }, Framing::NEXT},
        {"MoveTo", [](auto& w) { w.moveTo(1, 2); }, Framing::NEXT},
        {"RelMoveTo", [](auto& w) { w.relMoveTo(1, 2); }, Framing::NEXT},
        {"LineTo", [](auto& w) { w.lineTo(1, 2); }, Framing::NEXT},
        {"RelLineTo", [](auto& w) { w.relLineTo(1, 2); }, Framing::NEXT},
        {"SetColorAdjustment", [](auto& w) { w.setColorAdjustment(50, 50); }, Framing::NEXT},
        {"Arc", [](auto& w) { w.arc(1, 2, 3, 4, 5); }, Framing::NEXT},
        {"ArcNegative", [](auto& w) { w.arcNegative(1, 2, 3, 4, 5); }, Framing::NEXT},
        {"CurveTo", [](auto& w) { w.curveTo(1, 2, 3, 4, 5, 6); }, Framing::NEXT},
        {"RelCurveTo", [](auto& w) { w.relCurveTo(1, 2, 3, 4, 5, 6); }, Framing::NEXT},
        {"Rectangle", [](auto& w) { w.rectangle(1, 2, 3, 4); }, Framing::NEXT},
        {"Fill", [](auto& w) { w.fill(); }, Framing::NEXT},
        {"FillPreserve", [](auto& w) { w.fillPreserve(); }, Framing::NEXT},
        {"Paint", [](auto& w) { w.paint(); }, Framing::NEXT},
        {"PaintWithAlpha", [](auto& w) { w.paintWithAlpha(0.5); }, Framing::NEXT},
        {"RoundedRectangle", [](auto& w) { w.roundedRectangle(1, 2, 3, 4, 5, 15); }, Framing::NEXT},
        {"EmbossRoundedRectangle", [](auto& w) { w.embossRoundedRectangle(1, 2, 3, 4, 5, 1, 2, 3); },
         Framing::NEXT},
        {"CreateOffScreenImage", [](auto& w) { w.createOffScreenImage(13, 8, 8, 0); }, Framing::NEXT},
        {"AppendPath", [](auto& w) { w.appendPath(3); }, Framing::NEXT},
        {"DeleteResource", [](auto& w) { w.deleteResource(3); }, Framing::NEXT},
        {"PaintOffscreenImage", [](auto& w) { w.paintOffscreenImage(2, 1, 2, 0); }, Framing::NEXT},
        {"PaintOffscreenImageWithAlpha", [](auto& w) { w.paintOffscreenImageWithAlpha(2, 1, 2, 0.5); },
         Framing::NEXT},
        {"MaskOffscreenImage", [](auto& w) { w.maskOffscreenImage(2, 1, 2); }, Framing::NEXT},
        {"ShiftArea", [](auto& w) { w.shiftArea(2, 1, 2, 3, 4); }, Framing::NEXT},
        {"SetGraphicsOutput", [](auto& w) { w.setGraphicsOutput(1); }, Framing::NEXT},
        {"CreateGraphicsOutput", [](auto& w) { w.createGraphicsOutput(2, 14); }, Framing::NEXT},
        {"Stroke", [](auto& w) { w.stroke(); }, Framing::NEXT},
        {"StrokePreserve", [](auto& w) { w.strokePreserve(); }, Framing::NEXT},
        {"SetScaledFont", [](auto& w) { w.setScaledFont(5); }, Framing::NEXT},
        {"CreateLinearGradient", [](auto& w) { w.createLinearGradient(6, 1, 2, 3, 4); }, Framing::NEXT},
        {"AddColorStop", [](auto& w) { w.addColorStop(6, 0.5, 1); }, Framing::NEXT},
        {"Mask", [](auto& w) { w.mask(11, 1, 2); }, Framing::NEXT},
        {"Convolute", [](auto& w) { w.convolute(2, 11, 3, 2, WEIGHTS, 1, 1, 1, 2.2f); }, Framing::NEXT},
        {"DrawText", [](auto& w) { w.drawText(1, 2, u"Level", 1); }, Framing::NEXT},
        {"CreateRadialGradient", [](auto& w) { w.createRadialGradient(6, 1, 2, 3, 4, 5, 6); }, Framing::NEXT},
        {"CreateMeshPattern", [](auto& w) { w.createMeshPattern(7); }, Framing::NEXT},
        {"BeginPatch", [](auto& w) { w.beginPatch(7); }, Framing::NEXT},
        {"SetFontSize", [](auto& w) { w.setFontSize(9); }, Framing::NEXT},
        {"ShowTextInUtf16", [](auto& w) { w.showText(u"H\u00e9\u20ac"); }, Framing::NEXT},
        {"DrawVerticalText", [](auto& w) { w.drawVerticalText(1, 2, u"dB", 1, true); }, Framing::NEXT},
        {"AddFillRect", [](auto& w) { w.addFillRect(1, 2, 3, 4, 1); }, Framing::NEXT},
        {"PaintStripedRect", [](auto& w) { w.paintStripedRect(1, 2, 3, 4, 1, 2, 3, 4); }, Framing::NEXT},
        {"BlurRect", [](auto& w) { w.blurRect(1, 2, 3, 4, 1, 2); }, Framing::NEXT},
        {"PaintWaveform",
         [](auto& w) {
             w.paintWaveform(1, 2, 3, 4, 2).boolean(true);
             w.boolean(true).colour(1).byte(1).byte(2).byte(3).byte(4);
             w.boolean(false);
             w.boolean(true).colour(2).byte(5).byte(6).byte(7).byte(8);
         },
         Framing::NEXT},
        // Skia reads one pair a column where the other outputs read none.
        {"PaintWaveformWithoutOversampling",
         [](auto& w) {
             w.paintWaveform(1, 2, 1, 4, 0).boolean(false).boolean(true).colour(1).byte(1).byte(2);
         },
         Framing::LAST},
        {"EndPatch", [](auto& w) { w.endPatch(7); }, Framing::NEXT},
        {"MeshMoveTo", [](auto& w) { w.meshMoveTo(7, 1, 2); }, Framing::NEXT},
        {"MeshLineTo", [](auto& w) { w.meshLineTo(7, 1, 2); }, Framing::NEXT},
        {"MeshCurveTo", [](auto& w) { w.meshCurveTo(7, 1, 2, 3, 4, 5, 6); }, Framing::NEXT},
        {"SetCornerColor", [](auto& w) { w.setCornerColor(7, 1, 2); }, Framing::NEXT},
        {"CreateDamagedAreaOutput", [](auto& w) { w.createDamagedAreaOutput(10, 16, 1, 2, 3, 4); },
         Framing::NEXT},
        {"ResizeWindowSurface", [](auto& w) { w.resizeWindowSurface(8, 1, 2); }, Framing::NEXT},
        {"SetDamagedAreas", [](auto& w) { w.setDamagedAreas(8, 2, AREAS); }, Framing::NEXT},
        {"SetExposedArea", [](auto& w) { w.setExposedArea(8, AREA); }, Framing::NEXT},
        {"CreateCustomResource", [](auto& w) { w.createCustomResource(1, 30); }, Framing::NEXT},
        {"BatchInline",
         [](auto& w) {
             w.batchedCommands().byte(0).i32(1).i32(208);
             w.batchQuad(1, 0, 0, 4, 4, {}, {}, 1, 2);
         },
         Framing::NEXT},
        {"BatchWithoutData", [](auto& w) { w.batchedCommands().byte(2).i32(1).i32(208); }, Framing::NEXT},
        // The interface skips what remains of the stream, Skia nothing.
        {"BatchOfNegativeSize", [](auto& w) { w.batchedCommands().byte(0).i32(1).i32(-1); }, Framing::LAST},
        {"BatchInNativeMemory", [](auto& w) { w.batchedCommands().byte(1).i32(1).i32(208).i64(64); },
         Framing::LEFT_OUT},
        {"UnknownCommand", [](auto& w) { w.command(200); }, Framing::NEXT},
};

// The id of the next command, which must be left in the input.
constexpr uint8_t NEXT_ID = 0x55;

// The one command a writer wrote: its id, its operands, and an input of
// them followed by the next command's id.
struct Written {
    explicit Written(const std::function<void(RenderCommandWriter&)>& write) {
        RenderCommandWriter writer;
        write(writer);
        id = writer.data()[0];
        operands.assign(writer.data().begin() + 4, writer.data().end());
        input = operands;
        input.push_back(NEXT_ID);
    }

    uint8_t id;
    std::vector<uint8_t> operands;
    std::vector<uint8_t> input;
};

class RenderCommandFramingTest : public ::testing::TestWithParam<FramingCase> {};

TEST_P(RenderCommandFramingTest, TakesTheOperandsTheWriterWrote) {
    const Written command(GetParam().write);
    FuzzInput in(command.input.data(), command.input.size());
    std::vector<uint8_t> stream;

    EXPECT_EQ(frameOperands(command.id, in, stream), GetParam().framing);
    EXPECT_EQ(stream, command.operands);
    EXPECT_EQ(in.byte(), NEXT_ID);
    EXPECT_TRUE(in.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, RenderCommandFramingTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

class LeftOutCommandTest : public ::testing::TestWithParam<uint8_t> {};

// Commands whose operands carry native addresses, write files, bind classes
// or end the process take nothing from the input.
TEST_P(LeftOutCommandTest, TakesNothing) {
    const uint8_t input[] = {1, 2, 3, 4};
    FuzzInput in(input, sizeof input);
    std::vector<uint8_t> stream;

    EXPECT_EQ(frameOperands(GetParam(), in, stream), Framing::LEFT_OUT);
    EXPECT_TRUE(stream.empty());
    EXPECT_EQ(in.byte(), 1);
}

INSTANTIATE_TEST_SUITE_P(Commands, LeftOutCommandTest,
                         ::testing::Values(graphics::SAVE_TO_PNG,
                                           graphics::CREATE_OFF_SCREEN_IMAGE_WITH_PIXEL_DATA,
                                           graphics::CREATE_XCB_WINDOW_SURFACE,
                                           graphics::CREATE_WIN32_WINDOW_SURFACE,
                                           graphics::CREATE_METAL_WINDOW_SURFACE,
                                           graphics::SET_DAMAGED_AREAS_FOR_METAL_DRAWABLE,
                                           graphics::BIND_CUSTOM_RESOURCE_CLASS, graphics::SIMULATE_CRASH));

struct MethodCase {
    const char* name;
    std::function<void(RenderCommandWriter&)> write;
    Framing framing;
};

const MethodCase METHODS[] = {
        {"SonogramPaint",
         [](auto& w) {
             testing::paintSonogram(w, SONOGRAM, {.output = OUT, .data = SPECTRUM_READOUT, .freqDomain = 7});
         },
         Framing::NEXT},
        {"SonogramPaintInNoDomain",
         [](auto& w) {
             testing::paintSonogram(w, SONOGRAM, {.output = OUT, .data = SPECTRUM_READOUT, .freqDomain = 8});
         },
         Framing::LEFT_OUT},
        {"SonogramReset", [](auto& w) { testing::resetOscilloscope(w, SONOGRAM); }, Framing::LEFT_OUT},
        {"OscilloscopePaint",
         [](auto& w) {
             testing::paintOscilloscope(w, OSCILLOSCOPE,
                                        {.output = OUT, .data = SCOPE_DATA, .displayDomain = 7});
         },
         Framing::NEXT},
        {"OscilloscopePaintInNoDomain",
         [](auto& w) {
             testing::paintOscilloscope(w, OSCILLOSCOPE,
                                        {.output = OUT, .data = SCOPE_DATA, .sourceDomain = -1});
         },
         Framing::LEFT_OUT},
        {"OscilloscopeReset", [](auto& w) { testing::resetOscilloscope(w, OSCILLOSCOPE); }, Framing::NEXT},
        {"OscilloscopeMethodItHasNot", [](auto& w) { w.invokeCustomMethod(OSCILLOSCOPE, 2); },
         Framing::LEFT_OUT},
        {"Readout", [](auto& w) { w.invokeCustomMethod(SCOPE_DATA, 0); }, Framing::LEFT_OUT},
        // The lookup refuses it.
        {"NoCustomResource", [](auto& w) { w.invokeCustomMethod(IMAGE, 0); }, Framing::NEXT},
};

class CustomMethodFramingTest : public ::testing::TestWithParam<MethodCase> {};

TEST_P(CustomMethodFramingTest, TakesTheOperandsOfTheResourceCalled) {
    PixelBoundedExecutor<graphics::CairoNativeRenderCommandExecutor> executor;
    executor.registerResource(IMAGE, executor.createOffScreenImage(1, 1, graphics::BITMAP_FORMAT_ARGB32));
    const FuzzVisualisers visualisers(executor);
    const Written command(GetParam().write);
    FuzzInput in(command.input.data(), command.input.size());
    std::vector<uint8_t> stream;

    EXPECT_EQ(frameCustomMethod(executor, in, stream), GetParam().framing);
    EXPECT_EQ(stream, command.operands);
    EXPECT_EQ(in.byte(), NEXT_ID);
}

INSTANTIATE_TEST_SUITE_P(Methods, CustomMethodFramingTest, ::testing::ValuesIn(METHODS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harlix::fuzzing
