#include <vector>

#include "base/core/String.h"
#include "base/core/StringBuilder.h"

// Conversions between core strings and the platform's CFStrings.

namespace base::core {

String::String(CFStringRef text) {
    StringBuilder builder;
    builder.append(text);
    *this = String(builder);
}

StringBuilder& StringBuilder::append(CFStringRef text) {
    const CFIndex length = text != nullptr ? CFStringGetLength(text) : 0;
    if (length <= 0) {
        return *this;
    }
    std::vector<UniChar> units(static_cast<size_t>(length));
    CFStringGetCharacters(text, CFRangeMake(0, length), units.data());
    if (mCapacity < mCount + static_cast<uint64_t>(length) + 1) {
        grow(mCount + static_cast<uint32_t>(length));
    }
    for (UniChar unit : units) {
        if (unit == 0) {
            break;
        }
        append(Char{unit});
    }
    return *this;
}

StringCFStringRefHelper::StringCFStringRefHelper(const String& text)
    : mBytes(text.getStdString()),
      mString(CFStringCreateWithCString(kCFAllocatorDefault, mBytes.c_str(), kCFStringEncodingUTF8)) {}

StringCFStringRefHelper::~StringCFStringRefHelper() {
    if (mString != nullptr) {
        CFRelease(mString);
    }
}

}  // namespace base::core
