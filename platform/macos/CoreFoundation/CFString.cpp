#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "CFObject.h"
#include "CFStringObject.h"
#include "Utf8.h"
#include "standin/CFText.h"

using standin::cf::CFObjectHead;
using standin::cf::headOf;
using standin::cf::reportMisuse;

namespace {

CFStringRef makeString(std::vector<UniChar> units) {
    CFStandInString* string = standin::cf::createObject<CFStandInString>();
    if (string != nullptr) {
        string->units = std::move(units);
    }
    return string;
}

const std::vector<UniChar>& unitsOf(CFStringRef string, const char* function) {
    headOf(string, standin::cf::STRING_TYPE, function);
    return string->units;
}

}  // namespace

namespace standin::cf {

std::string utf8Of(CFStringRef string) {
    return utf8FromUtf16(unitsOf(string, "utf8Of"));
}

bool equalStrings(const CFObjectHead* first, const CFObjectHead* second) {
    return reinterpret_cast<const CFStandInString*>(first)->units ==
           reinterpret_cast<const CFStandInString*>(second)->units;
}

}  // namespace standin::cf

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding) {
    if (text == nullptr) {
        reportMisuse("CFStringCreateWithCString", "NULL text");
    }
    if (encoding != kCFStringEncodingUTF8) {
        return nullptr;
    }
    std::optional<std::vector<UniChar>> units = standin::cf::utf16FromUtf8(text);
    return units ? makeString(std::move(*units)) : nullptr;
}

CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* characters, CFIndex count) {
    if (count < 0 || (characters == nullptr && count > 0)) {
        reportMisuse("CFStringCreateWithCharacters", "no characters for the count");
    }
    return makeString(std::vector<UniChar>(characters, characters + count));
}

CFIndex CFStringGetLength(CFStringRef string) {
    return static_cast<CFIndex>(unitsOf(string, "CFStringGetLength").size());
}

void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar* buffer) {
    const std::vector<UniChar>& units = unitsOf(string, "CFStringGetCharacters");
    const auto size = static_cast<CFIndex>(units.size());
    if (range.location < 0 || range.length < 0 || range.location > size ||
        range.length > size - range.location) {
        reportMisuse("CFStringGetCharacters", "range out of bounds");
    }
    std::copy(units.begin() + range.location, units.begin() + range.location + range.length, buffer);
}

UniChar CFStringGetCharacterAtIndex(CFStringRef string, CFIndex index) {
    const std::vector<UniChar>& units = unitsOf(string, "CFStringGetCharacterAtIndex");
    if (index < 0 || index >= static_cast<CFIndex>(units.size())) {
        reportMisuse("CFStringGetCharacterAtIndex", "index out of bounds");
    }
    return units[index];
}

CFTypeID CFStringGetTypeID() {
    return standin::cf::STRING_TYPE;
}
