// Render commands replayed by the Cairo backend into an image in memory.

#include "RenderCommandFuzzing.h"
#include "windowing-system/graphics/cairo/CairoNativeRenderCommandExecutor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    harlix::fuzzing::runOnBackend<harlix::graphics::CairoNativeRenderCommandExecutor>(data, size);
    return 0;
}
