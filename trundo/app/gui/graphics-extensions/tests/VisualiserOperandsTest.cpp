// The visualisers' operands read through the executor from streams written
// by the test stream writer: each class binds by its name, each command
// reads exactly its operands (the next command is read where it begins), and
// an unknown method ends the process.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio-engine/EngineBlocks.h"
#include "graphics/CallLog.h"
#include "graphics/RecordingExecutor.h"
#include "graphics/RecordingGraphicsOutput.h"
#include "graphics/VisualiserCommands.h"
#include "trundo/app/document/graphics-extensions/HarlixVornelDocumentGraphicsExtension.h"
#include "trundo/app/gui/graphics-extensions/HarlixVornelGUIGraphicsExtension.h"

namespace harlix::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr int32_t OUT = 1;
constexpr int32_t ARRAY = 2;
constexpr int32_t SPECTRUM = 3;
constexpr int32_t SCOPE_DATA = 4;
constexpr int32_t SCOPE = 5;
constexpr int32_t SONOGRAM = 6;

enum ClassId : int32_t { ARRAY_CLASS = 10, SPECTRUM_CLASS, SCOPE_DATA_CLASS, SCOPE_CLASS, SONOGRAM_CLASS };

TEST(VisualiserExtensions, AreListedUnderTheirNames) {
    std::vector<std::string> names;
    for (const graphics::GraphicsExtension* extension : graphics::GraphicsExtension::getAllExtensions()) {
        names.emplace_back(extension->getName());
    }
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("HarlixVornelDocument", "HarlixVornelGUI"));
}

class VisualiserOperandsTest : public ::testing::Test {
protected:
    VisualiserOperandsTest() {
        executor.registerResource(OUT, new RecordingGraphicsOutput(log, "out"));
        RenderCommandWriter setup;
        setup.setGraphicsOutput(OUT);
        // A class that no extension registered would end the process here.
        setup.bindCustomResourceClass(ARRAY_CLASS, u"ArrayReadoutVisualizationData")
                .bindCustomResourceClass(SPECTRUM_CLASS, u"SpectrumReadoutVisualizationData")
                .bindCustomResourceClass(SCOPE_DATA_CLASS, u"LightweightOscilloscopeVisualizationData")
                .bindCustomResourceClass(SCOPE_CLASS, u"LightweightOscilloscopeVisualizer")
                .bindCustomResourceClass(SONOGRAM_CLASS, u"SonogramVisualizer");
        createArrayReadout(setup, ARRAY_CLASS, ARRAY, array.address(), array.size(), 2);
        createSpectrumReadout(setup, SPECTRUM_CLASS, SPECTRUM, spectrum.address(), spectrum.size(), 1);
        createOscilloscopeData(setup, SCOPE_DATA_CLASS, SCOPE_DATA, scope.address(), scope.size());
        setup.createCustomResource(SCOPE_CLASS, SCOPE).createCustomResource(SONOGRAM_CLASS, SONOGRAM);
        setup.save();
        run(setup);
    }

    void run(const RenderCommandWriter& writer) {
        executor.executeCommands(nullptr, writer.data().data(), writer.data().size(), writer.commandCount());
    }

    CallLog log;
    RecordingExecutor executor{log};
    ArrayReadoutBlock array{2};
    SpectrumReadoutBlock spectrum{1};
    OscilloscopeBlock scope{4};
};

TEST_F(VisualiserOperandsTest, TheReadoutsReadTheirCreationOperands) {
    EXPECT_EQ(log.lines(), Lines{"out.save()"});
}

// Channel 1 of two spans beyond the range -1 to 1: rows 2 to 18 of 20.
TEST_F(VisualiserOperandsTest, TheOscilloscopeReadsItsPaintOperands) {
    const ScopeSample samples[] = {{0, 0}, {-5, 5}, {0, 0}, {-5, 5}};
    ASSERT_TRUE(scope.publish(false, 2, 2, 0, samples));
    RenderCommandWriter writer;
    paintOscilloscope(writer, SCOPE,
                      {.output = OUT,
                       .x = 3,
                       .y = -4,
                       .data = SCOPE_DATA,
                       .width = 2,
                       .height = 20,
                       .unused = true,
                       .strokeWidth = 1,
                       .topMargin = 2,
                       .bottomMargin = 2,
                       .fillColor = 0x11223344,
                       .zeroColor = 0x55667788,
                       .strokeColor = 0xFF0000FF,
                       .rangeMin = -1,
                       .rangeMax = 1,
                       .channel = 1});
    resetOscilloscope(writer, SCOPE).save();
    log.clear();
    run(writer);
    EXPECT_EQ(log.lines(),
              (Lines{"out.translate(3, -4)", "out.fillRectangles([[0 2 1 18 ff0000ff], [1 2 2 18 ff0000ff]])",
                     "out.save()"}));
}

// The recording executor's images have no pixels: the sonogram stops once it
// has its image.
TEST_F(VisualiserOperandsTest, TheSonogramReadsItsPaintOperands) {
    const float values[] = {1, 2};
    array.publish(0, values);
    RenderCommandWriter writer;
    paintSonogram(writer, SONOGRAM,
                  {.output = OUT,
                   .x = 5,
                   .y = 6,
                   .data = ARRAY,
                   .width = 4,
                   .height = 8,
                   .horizontal = true,
                   .paused = true});
    writer.save();
    log.clear();
    run(writer);
    EXPECT_EQ(log.lines(),
              (Lines{"out.translate(5, 6)", "executor.createOffScreenImageWithModifiablePixels(4, 8, 1)",
                     "out.save()"}));
}

struct MethodCase {
    const char* name;
    int32_t visualizer;
    const char* message;
};

class UnknownMethodTest : public VisualiserOperandsTest, public ::testing::WithParamInterface<MethodCase> {};

// Each abort waits a second before the process ends: one case per visualiser.
TEST_P(UnknownMethodTest, EndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RenderCommandWriter writer;
    writer.invokeCustomMethod(GetParam().visualizer, 2);
    EXPECT_DEATH(run(writer), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Methods, UnknownMethodTest,
                         ::testing::Values(MethodCase{"oscilloscope", SCOPE,
                                                      "Illegal state: unexpected method id"},
                                           MethodCase{"sonogram", SONOGRAM,
                                                      "Illegal state: Unimplemented custom resource method"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace harlix::testing
