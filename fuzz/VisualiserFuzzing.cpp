#include "VisualiserFuzzing.h"

#include <cmath>
#include <cstring>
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

constexpr int32_t PAINT = 0;
constexpr int32_t RESET = 1;
// NumericDomain has the values 0 to 7.
constexpr int32_t DOMAINS = 8;

// The operand bytes of a paint method after its method id, and the offsets
// of its two numeric domains among them.
struct PaintOperands {
    uint64_t bytes;
    uint64_t domains[2];
};
// Output, x, y, data, width, height, two bools, stroke width, gain, offset,
// two margins, then the source and the display domain.
constexpr PaintOperands OSCILLOSCOPE_PAINT = {114, {66, 70}};
// Output, x, y, data, then the value domain; its range, then the frequency domain.
constexpr PaintOperands SONOGRAM_PAINT = {114, {24, 44}};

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
    if (oscilloscope && method == RESET) {
        return Framing::NEXT;
    }
    if (method != PAINT) {
        return Framing::LEFT_OUT;
    }
    const PaintOperands& paint = oscilloscope ? OSCILLOSCOPE_PAINT : SONOGRAM_PAINT;
    const size_t start = stream.size();
    in.bytes(paint.bytes);
    for (uint64_t offset : paint.domains) {
        int32_t domain = 0;
        // A domain cut short ends the stream before it is used.
        if (start + offset + sizeof domain <= stream.size()) {
            std::memcpy(&domain, stream.data() + start + offset, sizeof domain);
            if (domain < 0 || domain >= DOMAINS) {
                return Framing::LEFT_OUT;
            }
        }
    }
    return Framing::NEXT;
}

}  // namespace harlix::fuzzing
