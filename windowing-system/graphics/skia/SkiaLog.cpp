#include "windowing-system/graphics/skia/SkiaLog.h"

namespace harlix::graphics {

void logSkia(base::core::LogSeverity severity, const base::core::String& message) {
    base::core::log("skia", severity, message);
}

void SkiaErrorLoggedOnce::log() {
    if (!logged) {
        logged = true;
        logSkia(base::core::LOG_ERROR, message);
    }
}

}  // namespace harlix::graphics
