#pragma once

#include <string>

#include "base/core/String.h"

// The code points of a string as a standard string, which GoogleTest prints
// readably when a comparison fails.
inline std::u32string codePoints(const base::core::String& text) {
    return {text.begin(), text.end()};
}
