#pragma once

#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "RenderCommandFraming.h"
#include "audio-engine/EngineBlocks.h"
#include "windowing-system/graphics/core/NativeRenderCommandExecutor.h"

// The visualisers in the render-command targets: engine readouts over blocks
// the targets own, and the two visualisers, whose methods the input calls.
namespace harlix::fuzzing {

// The class ids of the visualisers, as the targets bind them; no class id is
// left bound to a readout, whose creation operands carry a native address.
enum VisualiserClassId : int32_t {
    SONOGRAM_CLASS = 1,
    OSCILLOSCOPE_CLASS = 2,
};

// Engine blocks of a few frames' data, and readouts of them registered with
// the executor, with a sonogram and an oscilloscope (ids of FuzzResourceId).
// The blocks outlive the streams that run while this lives.
class FuzzVisualisers {
public:
    explicit FuzzVisualisers(graphics::NativeRenderCommandExecutor& executor);

private:
    testing::ArrayReadoutBlock array;
    testing::SpectrumReadoutBlock spectrum;
    testing::OscilloscopeBlock scope;
};

// Takes command 83 from the input: the id of the resource it calls, the
// method and the method's operands as that resource reads them. A method
// that would end the process on purpose is left out: one the resource does
// not have (readouts have none), or a paint whose numeric domain is none.
Framing frameCustomMethod(const graphics::NativeRenderCommandExecutor& executor, FuzzInput& input,
                          std::vector<uint8_t>& stream);

enum class Visualiser { SONOGRAM, OSCILLOSCOPE };

// Takes the operands of a visualiser's paint method (after its id) from the
// input: left out when a numeric domain among them is none.
Framing framePaint(Visualiser visualiser, FuzzInput& input, std::vector<uint8_t>& stream);

}  // namespace harlix::fuzzing
