#pragma once

#include "windowing-system/graphics/core/GraphicsExtension.h"

namespace harlix::document {

// Registers the readouts of the engine's shared memory with every executor:
// "SpectrumReadoutVisualizationData", "ArrayReadoutVisualizationData" and
// "LightweightOscilloscopeVisualizationData".
class HarlixVornelDocumentGraphicsExtension : public graphics::GraphicsExtension {
public:
    HarlixVornelDocumentGraphicsExtension() : GraphicsExtension("HarlixVornelDocument") {}
    void registerExtension(graphics::NativeRenderCommandExecutor* executor) override;

    // Built, and so listed, when the library is loaded.
    static HarlixVornelDocumentGraphicsExtension INSTANCE;
};

}  // namespace harlix::document
