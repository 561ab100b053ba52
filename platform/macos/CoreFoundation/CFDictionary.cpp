#include <utility>
#include <vector>

#include "CFObject.h"

struct CFStandInDictionaryCallBacks {};

const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks{};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks{};

namespace {

bool equalDictionaries(const standin::cf::CFObjectHead* first, const standin::cf::CFObjectHead* second);

}  // namespace

// Few entries, found by CFEqual: a list serves better than a hash table.
struct CFStandInDictionary {
    standin::cf::CFObjectHead head{standin::cf::DICTIONARY_TYPE, &equalDictionaries};
    std::vector<std::pair<CFTypeRef, CFTypeRef>> entries;

    ~CFStandInDictionary() {
        for (const auto& [key, value] : entries) {
            CFRelease(key);
            CFRelease(value);
        }
    }
};

namespace {

using Entries = std::vector<std::pair<CFTypeRef, CFTypeRef>>;

const Entries& entriesOf(CFDictionaryRef dictionary, const char* function) {
    standin::cf::headOf(dictionary, standin::cf::DICTIONARY_TYPE, function);
    return dictionary->entries;
}

// Equal values under equal keys.
bool equalDictionaries(const standin::cf::CFObjectHead* firstHead,
                       const standin::cf::CFObjectHead* secondHead) {
    const auto* first = reinterpret_cast<CFDictionaryRef>(firstHead);
    const auto* second = reinterpret_cast<CFDictionaryRef>(secondHead);
    if (first->entries.size() != second->entries.size()) {
        return false;
    }
    for (const auto& [key, value] : first->entries) {
        const void* other = CFDictionaryGetValue(second, key);
        if (other == nullptr || !CFEqual(value, other)) {
            return false;
        }
    }
    return true;
}

}  // namespace

CFTypeID CFDictionaryGetTypeID() {
    return standin::cf::DICTIONARY_TYPE;
}

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex, const CFDictionaryKeyCallBacks*,
                                                 const CFDictionaryValueCallBacks*) {
    return standin::cf::createObject<CFStandInDictionary>();
}

void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key, const void* value) {
    entriesOf(dictionary, "CFDictionarySetValue");
    if (key == nullptr || value == nullptr) {
        standin::cf::reportMisuse("CFDictionarySetValue", "NULL key or value");
    }
    CFRetain(value);
    for (auto& entry : dictionary->entries) {
        if (CFEqual(entry.first, key)) {
            CFRelease(std::exchange(entry.second, value));
            return;
        }
    }
    dictionary->entries.emplace_back(CFRetain(key), value);
}

const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key) {
    for (const auto& [entryKey, value] : entriesOf(dictionary, "CFDictionaryGetValue")) {
        if (CFEqual(entryKey, key)) {
            return value;
        }
    }
    return nullptr;
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary) {
    return static_cast<CFIndex>(entriesOf(dictionary, "CFDictionaryGetCount").size());
}
