// The audio engine's shared-memory blocks as the visualisers read them: an
// array readout, a spectrum readout or the oscilloscope block over the
// input's bytes, and the sonogram or the oscilloscope drawn from it by the
// Cairo executor, two frames in a row, with the operands the input gives.
//
// Input: the kind of block (0 array, 1 spectrum, 2 oscilloscope by the value
// modulo 3); for the array its count and for the spectrum its size exponent,
// a little-endian i32 as the readout's creation takes it; the paint's
// operands in their order (OscilloscopePaint or SonogramPaint: integers and
// doubles little-endian, booleans and numeric domains one byte each, a
// domain by the value modulo 8, since any other ends the process on
// purpose); then the block.

#include <cstdint>
#include <exception>
#include <vector>

#include "FuzzInput.h"
#include "PixelBoundedExecutor.h"
#include "base/core/Debug.h"
#include "base/core/Exceptions.h"
#include "graphics/RenderCommandWriter.h"
#include "graphics/VisualiserCommands.h"
#include "windowing-system/graphics/cairo/CairoNativeRenderCommandExecutor.h"

using namespace harlix;
using namespace harlix::testing;

namespace {

constexpr int32_t TARGET = 1;
constexpr int32_t OUT = 2;
constexpr int32_t DATA = 3;
constexpr int32_t VISUALISER = 4;
constexpr int32_t DATA_CLASS = 1;
constexpr int32_t VISUALISER_CLASS = 2;
constexpr int WIDTH = 4;
constexpr int HEIGHT = 20;
// NumericDomain has the values 0 to 7.
constexpr int DOMAINS = 8;

enum class Kind { array, spectrum, oscilloscope };

void run(graphics::NativeRenderCommandExecutor& executor, const RenderCommandWriter& writer) {
    try {
        executor.executeCommands(nullptr, writer.data().data(), writer.data().size(), writer.commandCount());
    } catch (const base::core::Exception&) {
    } catch (const std::exception&) {
    }
}

int32_t domain(FuzzInput& input) {
    return input.byte() % DOMAINS;
}

bool boolean(FuzzInput& input) {
    return (input.byte() & 1) != 0;
}

OscilloscopePaint oscilloscopeOperands(FuzzInput& in) {
    OscilloscopePaint paint{.output = OUT, .data = DATA};
    paint.x = in.i64();
    paint.y = in.i64();
    paint.width = in.i32();
    paint.height = in.i32();
    paint.unused = boolean(in);
    paint.hold = boolean(in);
    paint.strokeWidth = in.f64();
    paint.gain = in.f64();
    paint.offset = in.f64();
    paint.topMargin = in.i32();
    paint.bottomMargin = in.i32();
    paint.sourceDomain = domain(in);
    paint.displayDomain = domain(in);
    paint.yfill = in.f64();
    paint.fillColor = in.u32();
    paint.zeroColor = in.u32();
    paint.strokeColor = in.u32();
    paint.rangeMin = in.f64();
    paint.rangeMax = in.f64();
    paint.channel = in.i32();
    return paint;
}

SonogramPaint sonogramOperands(FuzzInput& in) {
    SonogramPaint paint{.output = OUT, .data = DATA};
    paint.x = in.i64();
    paint.y = in.i64();
    paint.valueDomain = domain(in);
    paint.valueMin = in.f64();
    paint.valueMax = in.f64();
    paint.freqDomain = domain(in);
    paint.freqMin = in.f64();
    paint.freqMax = in.f64();
    paint.width = in.i32();
    paint.height = in.i32();
    paint.sampleRate = in.f64();
    paint.semitoneSpan = in.f64();
    paint.horizontal = boolean(in);
    paint.colourLow = in.u32();
    paint.colourHigh = in.u32();
    paint.exponent = in.f64();
    paint.offsetFraction = in.f64();
    paint.paused = boolean(in);
    return paint;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    base::core::ARE_ASSERTIONS_ENABLED.store(false);
    FuzzInput input(data, size);
    const auto kind = static_cast<Kind>(input.byte() % 3);
    const int32_t parameter = kind == Kind::oscilloscope ? 0 : input.i32();
    RenderCommandWriter paint;
    paint.save();
    if (kind == Kind::oscilloscope) {
        paintOscilloscope(paint, VISUALISER, oscilloscopeOperands(input));
    } else {
        paintSonogram(paint, VISUALISER, sonogramOperands(input));
    }
    paint.restore();
    const auto bytes = input.rest();
    // Exactly the block's size, so that a read past it is caught.
    std::vector<uint8_t> block(bytes.begin(), bytes.end());
    const auto address = static_cast<int64_t>(reinterpret_cast<intptr_t>(block.data()));
    const auto blockSize = static_cast<int32_t>(block.size());

    std::vector<uint32_t> pixels(WIDTH * HEIGHT);
    fuzzing::PixelBoundedExecutor<graphics::CairoNativeRenderCommandExecutor> executor;
    executor.registerResource(TARGET, executor.createSurfaceThatRendersToSystemMemory(
                                              pixels.data(), WIDTH, HEIGHT, graphics::BITMAP_FORMAT_ARGB32));
    RenderCommandWriter setup;
    setup.createGraphicsOutput(TARGET, OUT).setGraphicsOutput(OUT);
    setup.bindCustomResourceClass(DATA_CLASS, kind == Kind::array ? u"ArrayReadoutVisualizationData"
                                              : kind == Kind::spectrum
                                                      ? u"SpectrumReadoutVisualizationData"
                                                      : u"LightweightOscilloscopeVisualizationData");
    setup.bindCustomResourceClass(VISUALISER_CLASS, kind == Kind::oscilloscope
                                                            ? u"LightweightOscilloscopeVisualizer"
                                                            : u"SonogramVisualizer");
    setup.createCustomResource(VISUALISER_CLASS, VISUALISER);
    switch (kind) {
        case Kind::array:
            createArrayReadout(setup, DATA_CLASS, DATA, address, blockSize, parameter);
            break;
        case Kind::spectrum:
            createSpectrumReadout(setup, DATA_CLASS, DATA, address, blockSize, parameter);
            break;
        case Kind::oscilloscope:
            createOscilloscopeData(setup, DATA_CLASS, DATA, address, blockSize);
            break;
    }
    run(executor, setup);
    for (int frame = 0; frame < 2; ++frame) {
        run(executor, paint);
    }
    return 0;
}
