#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <optional>
#include <string>
#include <vector>

namespace standin::cf {

// The UTF-16 units of 0-terminated UTF-8 text; nothing when the text is not
// well-formed UTF-8 (stray or missing continuation bytes, overlong forms,
// surrogates, code points above U+10FFFF).
std::optional<std::vector<UniChar>> utf16FromUtf8(const char* text);

// The UTF-8 form of UTF-16 units; a lone surrogate becomes U+FFFD.
std::string utf8FromUtf16(const std::vector<UniChar>& units);

}  // namespace standin::cf
