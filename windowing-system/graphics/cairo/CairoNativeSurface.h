#pragma once

#include <cairo.h>

#include "windowing-system/graphics/cairo/CairoResources.h"
#include "windowing-system/graphics/core/NativeRenderCommandSurfaces.h"

namespace harlix::graphics {

// A cairo surface that Java holds, as a render-command resource that outputs
// can draw on. The surface stays Java's: deleting the wrapper leaves it alone.
class CairoNativeSurface : public NativeRenderCommandDrawableSurface,
                           public RenderCommandResourceWithCairoSurface {
public:
    explicit CairoNativeSurface(cairo_surface_t* surface) : surface(surface) {}

    NativeRenderCommandGraphicsOutput* createGraphicsOutput() override;
    cairo_surface_t* getCairoSurface() const override { return surface; }

private:
    cairo_surface_t* const surface;
};

}  // namespace harlix::graphics
