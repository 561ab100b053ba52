#pragma once

#include "windowing-system/graphics/core/GraphicsExtension.h"

namespace harlix::gui {

// Registers the visualisers with every executor: "SonogramVisualizer" and
// "LightweightOscilloscopeVisualizer".
class HarlixVornelGUIGraphicsExtension : public graphics::GraphicsExtension {
public:
    HarlixVornelGUIGraphicsExtension() : GraphicsExtension("HarlixVornelGUI") {}
    void registerExtension(graphics::NativeRenderCommandExecutor* executor) override;

    // Built, and so listed, when the library is loaded.
    static HarlixVornelGUIGraphicsExtension INSTANCE;
};

}  // namespace harlix::gui
