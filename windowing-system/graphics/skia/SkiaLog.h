#pragma once

#include "base/core/Log.h"
#include "base/core/String.h"

namespace harlix::graphics {

// The Skia backend's messages go to the core log under the category "skia".
void logSkia(base::core::LogSeverity severity, const base::core::String& message);

// An error that is logged the first time it happens only: for a refusal that,
// once it happened, repeats with every frame.
class SkiaErrorLoggedOnce {
public:
    explicit SkiaErrorLoggedOnce(const char* message) : message(message) {}

    void log();

private:
    const char* const message;
    bool logged = false;
};

}  // namespace harlix::graphics
