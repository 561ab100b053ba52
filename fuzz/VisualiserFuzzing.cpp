#include "VisualiserFuzzing.h"

#include <cmath>
#include <numbers>

#include "RenderCommandFuzzing.h"
#include "graphics/RenderCommandWriter.h"
#include "graphics/VisualiserCommands.h"
#include "trundo/app/gui/graphics-extensions/LightweightOscilloscopeVisualizer.h"
#include "trundo/app/gui/graphics-extensions/SonogramVisualizer.h"

namespace harlix::fuzzing {

namespace {

constexpr int ARRAY_VALUES = 32;
constexpr int SPECTRUM_LOG2_SIZE = 6;
constexpr int SCOPE_FRAMES = 64;
constexpr int SCOPE_CHANNELS = 2;

// NumericDomain has the values 0 to 7.
constexpr int32_t DOMAINS = 8;

// Takes a numeric domain; false when it is none.
bool takeDomain(OperandCopier& in) {
    const int32_t domain = in.i32();
    return domain >= 0 && domain < DOMAINS;
}

// All of a paint's operands are taken, whether it is left out or not.
Framing frameOscilloscopePaint(OperandCopier& in) {
    // Output, x, y, data, width, height, two bools, stroke width, gain,
    // offset, two margins.
    in.bytes(66);
    const bool source = takeDomain(in);
    const bool display = takeDomain(in);
    // The fill level, three colours, the range, the channel.
    in.bytes(40);
    return source && display ? Framing::NEXT : Framing::LEFT_OUT;
}

Framing frameSonogramPaint(OperandCopier& in) {
    in.bytes(24);  // output, x, y, data
    const bool values = takeDomain(in);
    in.bytes(16);  // their range
    const bool frequencies = takeDomain(in);
    // Their range, width, height, sample rate, semitone span, a bool, two
    // colours, the exponent, the offset, a bool.
    in.bytes(66);
    return values && frequencies ? Framing::NEXT : Framing::LEFT_OUT;
}

std::vector<float> ramp(size_t count) {
    std::vector<float> values(count);
    for (size_t i = 0; i < count; ++i) {
        values[i] = static_cast<float>(i) / static_cast<float>(count);
    }
    return values;
}

// A sine in one channel and its half in the other, a range around each.
std::vector<testing::ScopeSample> sweep() {
    std::vector<testing::ScopeSample> samples;
    for (int frame = 0; frame < SCOPE_FRAMES; ++frame) {
        const auto value = static_cast<float>(std::sin(2 * std::numbers::pi * frame / SCOPE_FRAMES));
        samples.push_back({value - 0.1f, value + 0.1f});
        samples.push_back({value / 2, value / 2});
    }
    return samples;
}

}  // namespace

FuzzVisualisers::FuzzVisualisers(graphics::NativeRenderCommandExecutor& executor)
    : array(ARRAY_VALUES), spectrum(SPECTRUM_LOG2_SIZE), scope(SCOPE_FRAMES * SCOPE_CHANNELS) {
    array.publish(1, ramp(ARRAY_VALUES));
    spectrum.publish(1, ramp(testing::SpectrumReadoutBlock::binsOf(SPECTRUM_LOG2_SIZE)));
    scope.publish(false, SCOPE_FRAMES, SCOPE_CHANNELS, 1, sweep());
    testing::RenderCommandWriter setup;
    // Each readout class is bound under the sonogram's class id in turn,
    // which is bound to the sonogram last.
    setup.bindCustomResourceClass(SONOGRAM_CLASS, u"ArrayReadoutVisualizationData");
    testing::createArrayReadout(setup, SONOGRAM_CLASS, ARRAY_READOUT, array.address(), array.size(),
                                ARRAY_VALUES);
    setup.bindCustomResourceClass(SONOGRAM_CLASS, u"SpectrumReadoutVisualizationData");
    testing::createSpectrumReadout(setup, SONOGRAM_CLASS, SPECTRUM_READOUT, spectrum.address(),
                                   spectrum.size(), SPECTRUM_LOG2_SIZE);
    setup.bindCustomResourceClass(SONOGRAM_CLASS, u"LightweightOscilloscopeVisualizationData");
    testing::createOscilloscopeData(setup, SONOGRAM_CLASS, SCOPE_DATA, scope.address(), scope.size());
    setup.bindCustomResourceClass(SONOGRAM_CLASS, u"SonogramVisualizer")
            .bindCustomResourceClass(OSCILLOSCOPE_CLASS, u"LightweightOscilloscopeVisualizer")
            .createCustomResource(SONOGRAM_CLASS, SONOGRAM)
            .createCustomResource(OSCILLOSCOPE_CLASS, OSCILLOSCOPE);
    executor.executeCommands(nullptr, setup.data().data(), setup.data().size(), setup.commandCount());
}

Framing frameCustomMethod(const graphics::NativeRenderCommandExecutor& executor, FuzzInput& input,
                          std::vector<uint8_t>& stream) {
    OperandCopier in(input, stream);
    const int32_t id = in.i32();
    const int32_t method = in.i32();
    graphics::NativeRenderCommandResource* resource = executor.findResource(id);
    const bool oscilloscope = dynamic_cast<gui::LightweightOscilloscopeVisualizer*>(resource) != nullptr;
    if (!oscilloscope && dynamic_cast<gui::SonogramVisualizer*>(resource) == nullptr) {
        // The readouts have no methods; any other resource fails the lookup.
        return dynamic_cast<graphics::CustomNativeRenderCommandResource*>(resource) != nullptr
                       ? Framing::LEFT_OUT
                       : Framing::NEXT;
    }
    if (oscilloscope && method == testing::OSCILLOSCOPE_RESET) {
        return Framing::NEXT;
    }
    if (method != testing::VISUALISER_PAINT) {
        return Framing::LEFT_OUT;
    }
    return framePaint(oscilloscope ? Visualiser::OSCILLOSCOPE : Visualiser::SONOGRAM, input, stream);
}

Framing framePaint(Visualiser visualiser, FuzzInput& input, std::vector<uint8_t>& stream) {
    OperandCopier in(input, stream);
    return visualiser == Visualiser::OSCILLOSCOPE ? frameOscilloscopePaint(in) : frameSonogramPaint(in);
}

}  // namespace harlix::fuzzing
