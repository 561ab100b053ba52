#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <optional>
#include <vector>

namespace standin::cf {

// The UTF-16 units of 0-terminated UTF-8 text; nothing when the text is not
// well-formed UTF-8 (stray or missing continuation bytes, overlong forms,
// surrogates, code points above U+10FFFF).
std::optional<std::vector<UniChar>> utf16FromUtf8(const char* text);

}  // namespace standin::cf
