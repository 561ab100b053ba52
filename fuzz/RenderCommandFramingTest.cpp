// The framing of the render-command targets against the tests' stream writer:
// for every render-command example the executor tests run, and every
// visualiser method, exactly the operands the writer wrote are taken, so that
// the next command's word follows them; what would end the process is left
// out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "PixelBoundedExecutor.h"
#include "RenderCommandFraming.h"
#include "RenderCommandFuzzing.h"
#include "VisualiserFuzzing.h"
#include "graphics/RenderCommandExamples.h"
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

// The examples that are not framed NEXT with every byte written taken.
struct Unlike {
    const char* name;
    Framing framing;
    // How many of the operand bytes are taken, when not all.
    std::optional<size_t> taken;
};

const Unlike UNLIKE[] = {
        // Skia reads one pair a column where the other outputs read none.
        {"paintWaveformWithoutOversampling", Framing::LAST, {}},
        // The interface skips what remains of the stream, Skia nothing.
        {"batchedCommandsOfNegativeSize", Framing::LAST, {}},
        {"batchedCommandsNativeData", Framing::LEFT_OUT, {}},
        // The classes the targets bind read nothing on creation.
        {"createCustomResource", Framing::NEXT, 8},
        // Framed by frameCustomMethod, as the resource called reads them.
        {"invokeCustomMethod", Framing::LEFT_OUT, 0},
        {"saveToPng", Framing::LEFT_OUT, 0},
        {"createOffScreenImageWithPixelData", Framing::LEFT_OUT, 0},
        {"createMetalWindowSurface", Framing::LEFT_OUT, 0},
        {"setDamagedAreasForMetalDrawable", Framing::LEFT_OUT, 0},
        {"bindCustomResourceClass", Framing::LEFT_OUT, 0},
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

class RenderCommandFramingTest : public ::testing::TestWithParam<testing::RenderCommandExample> {};

TEST_P(RenderCommandFramingTest, TakesTheOperandsTheWriterWrote) {
    const Written command(GetParam().write);
    const auto* unlike = std::ranges::find(UNLIKE, std::string_view(GetParam().name), &Unlike::name);
    const bool alike = unlike == std::end(UNLIKE);
    const size_t taken = alike ? command.operands.size() : unlike->taken.value_or(command.operands.size());
    FuzzInput in(command.input.data(), command.input.size());
    std::vector<uint8_t> stream;

    EXPECT_EQ(frameOperands(command.id, in, stream), alike ? Framing::NEXT : unlike->framing);
    EXPECT_EQ(stream, std::vector<uint8_t>(command.operands.begin(), command.operands.begin() + taken));
    // The rest of the operands, then the next command's id, are left.
    const auto rest = in.rest();
    EXPECT_EQ(std::vector<uint8_t>(rest.begin(), rest.end()),
              std::vector<uint8_t>(command.input.begin() + taken, command.input.end()));
}

INSTANTIATE_TEST_SUITE_P(Commands, RenderCommandFramingTest,
                         ::testing::ValuesIn(testing::renderCommandExamples().begin(),
                                             testing::renderCommandExamples().end()),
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

const FramingCase METHODS[] = {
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

class CustomMethodFramingTest : public ::testing::TestWithParam<FramingCase> {};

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
