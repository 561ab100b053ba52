#include "windowing-system/graphics/cairo/CairoNativeSurface.h"

#include "windowing-system/graphics/cairo/CairoNativeGraphicsOutput.h"

namespace harlix::graphics {

NativeRenderCommandGraphicsOutput* CairoNativeSurface::createGraphicsOutput() {
    return new CairoNativeGraphicsOutput(surface);
}

}  // namespace harlix::graphics
