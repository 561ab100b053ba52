// The audio engine's shared-memory blocks as the visualisers read them: an
// array readout, a spectrum readout or the oscilloscope block over the
// input's bytes, and the sonogram or the oscilloscope drawn from it by the
// Cairo executor, two frames in a row.
//
// Input: the kind of block (0 array, 1 spectrum, 2 oscilloscope by the value
// modulo 3), a little-endian u32 that gives the array's count (modulo 2049)
// or the spectrum's size exponent (modulo 31), then the block.

#include <cstdint>
#include <exception>
#include <vector>

#include "FuzzInput.h"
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

enum class Kind { array, spectrum, oscilloscope };

void run(graphics::NativeRenderCommandExecutor& executor, const RenderCommandWriter& writer) {
    try {
        executor.executeCommands(nullptr, writer.data().data(), writer.data().size(), writer.commandCount());
    } catch (const base::core::Exception&) {
    } catch (const std::exception&) {
    }
}

RenderCommandWriter& createReadout(RenderCommandWriter& writer, Kind kind, std::vector<uint8_t>& block,
                                   uint32_t parameter) {
    const auto address = static_cast<int64_t>(reinterpret_cast<intptr_t>(block.data()));
    const auto size = static_cast<int32_t>(block.size());
    switch (kind) {
        case Kind::array:
            return createArrayReadout(writer, DATA_CLASS, DATA, address, size,
                                      static_cast<int32_t>(parameter % 2049));
        case Kind::spectrum:
            return createSpectrumReadout(writer, DATA_CLASS, DATA, address, size,
                                         static_cast<int32_t>(parameter % 31));
        case Kind::oscilloscope:
            break;
    }
    return createOscilloscopeData(writer, DATA_CLASS, DATA, address, size);
}

RenderCommandWriter& paint(RenderCommandWriter& writer, Kind kind) {
    if (kind == Kind::oscilloscope) {
        return paintOscilloscope(writer, VISUALISER,
                                 {.output = OUT,
                                  .data = DATA,
                                  .width = WIDTH,
                                  .height = HEIGHT,
                                  .topMargin = 2,
                                  .bottomMargin = 2,
                                  .fillColor = 0xFF00FF00,
                                  .strokeColor = 0xFFFFFFFF});
    }
    // Notes 60 to 68 of the bins' frequencies (MIDI pitch) at 880 Hz.
    return paintSonogram(writer, VISUALISER,
                         {.output = OUT,
                          .data = DATA,
                          .freqDomain = 2,
                          .freqMin = 60,
                          .freqMax = 68,
                          .width = WIDTH,
                          .height = HEIGHT,
                          .sampleRate = 880,
                          .semitoneSpan = 8,
                          .colourLow = 0xFF000000,
                          .colourHigh = 0xFFFFFFFF});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    base::core::ARE_ASSERTIONS_ENABLED.store(false);
    FuzzInput input(data, size);
    const auto kind = static_cast<Kind>(input.byte() % 3);
    const uint32_t parameter = input.u32();
    const auto bytes = input.rest();
    // Exactly the block's size, so that a read past it is caught.
    std::vector<uint8_t> block(bytes.begin(), bytes.end());

    std::vector<uint32_t> pixels(WIDTH * HEIGHT);
    graphics::CairoNativeRenderCommandExecutor executor;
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
    createReadout(setup, kind, block, parameter);
    run(executor, setup);
    for (int frame = 0; frame < 2; ++frame) {
        RenderCommandWriter writer;
        writer.save();
        paint(writer, kind);
        writer.restore();
        run(executor, writer);
    }
    return 0;
}
