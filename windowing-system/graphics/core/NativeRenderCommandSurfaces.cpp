#include "windowing-system/graphics/core/NativeRenderCommandSurfaces.h"

#include "windowing-system/graphics/core/NativeRenderCommandExecutor.h"

namespace harlix::graphics {

NativeRenderCommandWindowSurface::~NativeRenderCommandWindowSurface() {
    if (registered) {
        executor->removeWindowSurface(this);
    }
}

void NativeRenderCommandWindowSurface::setExecutor(NativeRenderCommandExecutor* owner) {
    NativeRenderCommandDrawableSurface::setExecutor(owner);
    // Registered again under its own id, the surface is still presented once a frame.
    if (!registered) {
        owner->addWindowSurface(this);
        registered = true;
    }
}

}  // namespace harlix::graphics
