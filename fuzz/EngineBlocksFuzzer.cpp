// The audio engine's shared-memory blocks as the visualisers read them: an
// array readout, a spectrum readout or the oscilloscope block over the
// input's bytes, and the sonogram or the oscilloscope drawn from it by the
// Cairo executor, two frames in a row, with the operands the input gives.
//
// Input: the kind of block (0 array, 1 spectrum, 2 oscilloscope by the value
// modulo 3); for the array its count and for the spectrum its size exponent,
// a little-endian i32 as the readout's creation takes it; the paint's
// operands as the stream holds them after the method id (OscilloscopePaint
// or SonogramPaint, naming the ids of EngineBlocksFuzzing.h), nothing drawn
// when a numeric domain among them is none, since that ends the process on
// purpose; then the block.

#include <cstdint>
#include <exception>
#include <vector>

#include "EngineBlocksFuzzing.h"
#include "FuzzInput.h"
#include "PixelBoundedExecutor.h"
#include "VisualiserFuzzing.h"
#include "base/core/Debug.h"
#include "base/core/Exceptions.h"
#include "graphics/RenderCommandWriter.h"
#include "graphics/VisualiserCommands.h"
#include "windowing-system/graphics/cairo/CairoNativeRenderCommandExecutor.h"

using namespace harlix;
using namespace harlix::testing;
using namespace harlix::fuzzing::engine_blocks;

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    base::core::ARE_ASSERTIONS_ENABLED.store(false);
    FuzzInput input(data, size);
    const auto kind = static_cast<Kind>(input.byte() % 3);
    const int32_t parameter = kind == Kind::oscilloscope ? 0 : input.i32();
    std::vector<uint8_t> operands;
    if (fuzzing::framePaint(kind == Kind::oscilloscope ? fuzzing::Visualiser::OSCILLOSCOPE
                                                       : fuzzing::Visualiser::SONOGRAM,
                            input, operands) == fuzzing::Framing::LEFT_OUT) {
        return 0;
    }
    RenderCommandWriter paint;
    paint.save().invokeCustomMethod(VISUALISER, VISUALISER_PAINT).bytes(operands);
    // A paint cut short by the input's end reads to the stream's end, not
    // into the restore.
    if (!input.empty()) {
        paint.restore();
    }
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
