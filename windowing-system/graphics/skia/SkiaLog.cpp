#include "windowing-system/graphics/skia/SkiaLog.h"

namespace harlix::graphics {

void logSkia(base::core::LogSeverity severity, const base::core::String& message) {
    base::core::log("skia", severity, message);
}

}  // namespace harlix::graphics
