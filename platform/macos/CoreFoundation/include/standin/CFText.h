#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <string>

// For the stand-ins of other frameworks that keep text as UTF-8.

namespace standin::cf {

// The UTF-8 text of a string; a lone surrogate becomes U+FFFD.
CF_STANDIN_EXPORT std::string utf8Of(CFStringRef string);

}  // namespace standin::cf
