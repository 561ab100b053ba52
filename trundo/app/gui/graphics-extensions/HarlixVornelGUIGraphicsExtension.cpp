#include "trundo/app/gui/graphics-extensions/HarlixVornelGUIGraphicsExtension.h"

#include "trundo/app/gui/graphics-extensions/GenericSonogramVisualizer.h"
#include "trundo/app/gui/graphics-extensions/LightweightOscilloscopeVisualizer.h"
#include "windowing-system/graphics/core/NativeRenderCommandExecutor.h"

namespace harlix::gui {

HarlixVornelGUIGraphicsExtension HarlixVornelGUIGraphicsExtension::INSTANCE;

void HarlixVornelGUIGraphicsExtension::registerExtension(graphics::NativeRenderCommandExecutor* executor) {
    executor->registerCustomResourceClass<GenericSonogramVisualizer>("SonogramVisualizer");
    executor->registerCustomResourceClass<LightweightOscilloscopeVisualizer>(
            "LightweightOscilloscopeVisualizer");
}

}  // namespace harlix::gui
