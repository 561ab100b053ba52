#include "windowing-system/graphics/core/GraphicsExtension.h"

namespace harlix::graphics {

GraphicsExtension::GraphicsExtension(const char* name) : name(name) {
    getAllExtensions().push_back(this);
}

std::vector<GraphicsExtension*>& GraphicsExtension::getAllExtensions() {
    // Made on first use, so that extensions built during static initialisation
    // of any file find it.
    static std::vector<GraphicsExtension*> extensions;
    return extensions;
}

}  // namespace harlix::graphics
