#include "trundo/app/document/graphics-extensions/HarlixVornelDocumentGraphicsExtension.h"

#include "trundo/app/document/graphics-extensions/ArrayReadoutVisualizationData.h"
#include "trundo/app/document/graphics-extensions/LightweightOscilloscopeVisualizationData.h"
#include "trundo/app/document/graphics-extensions/SpectrumReadoutVisualizationData.h"
#include "windowing-system/graphics/core/NativeRenderCommandExecutor.h"

namespace harlix::document {

HarlixVornelDocumentGraphicsExtension HarlixVornelDocumentGraphicsExtension::INSTANCE;

void HarlixVornelDocumentGraphicsExtension::registerExtension(
        graphics::NativeRenderCommandExecutor* executor) {
    executor->registerCustomResourceClass<SpectrumReadoutVisualizationData>(
            "SpectrumReadoutVisualizationData");
    executor->registerCustomResourceClass<ArrayReadoutVisualizationData>("ArrayReadoutVisualizationData");
    executor->registerCustomResourceClass<LightweightOscilloscopeVisualizationData>(
            "LightweightOscilloscopeVisualizationData");
}

}  // namespace harlix::document
