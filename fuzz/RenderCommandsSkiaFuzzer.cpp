// Render commands replayed by the Skia backend into a raster image in memory.

#include "RenderCommandFuzzing.h"
#include "windowing-system/graphics/skia/SkiaRenderCommandExecutor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    harlix::fuzzing::runOnBackend<harlix::graphics::SkiaRenderCommandExecutor>(data, size);
    return 0;
}
