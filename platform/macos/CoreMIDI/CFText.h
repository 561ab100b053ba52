#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <string>

namespace standin::midi {

// The UTF-8 text of a string; a lone surrogate becomes U+FFFD.
std::string utf8Of(CFStringRef string);

}  // namespace standin::midi
