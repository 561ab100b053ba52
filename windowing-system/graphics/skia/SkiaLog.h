#pragma once

#include "base/core/Log.h"
#include "base/core/String.h"

namespace harlix::graphics {

// The Skia backend's messages go to the core log under the category "skia".
void logSkia(base::core::LogSeverity severity, const base::core::String& message);

}  // namespace harlix::graphics
