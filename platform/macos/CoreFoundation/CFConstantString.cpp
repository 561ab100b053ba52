#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "CFObject.h"
#include "CFStringObject.h"
#include "Utf8.h"

namespace {

// So high that no sequence of releases brings it to 0.
constexpr CFIndex PINNED_RETAIN_COUNT = std::numeric_limits<CFIndex>::max() / 2;

struct ConstantStrings {
    std::mutex lock;
    std::map<std::string, const CFStandInString*, std::less<>> byText;
};

// Constant strings live as long as the process, so their table does too.
ConstantStrings& constantStrings() {
    static auto* strings = new ConstantStrings();
    return *strings;
}

}  // namespace

CFStringRef CFStandInConstantString(const char* text) {
    if (text == nullptr) {
        standin::cf::reportMisuse("CFSTR", "NULL text");
    }
    ConstantStrings& strings = constantStrings();
    std::lock_guard<std::mutex> hold(strings.lock);
    auto found = strings.byText.find(text);
    if (found != strings.byText.end()) {
        return found->second;
    }
    std::optional<std::vector<UniChar>> units = standin::cf::utf16FromUtf8(text);
    if (!units) {
        standin::cf::reportMisuse("CFSTR", "text is not UTF-8");
    }
    // Neither counted among the live objects nor ever freed.
    auto* string = new CFStandInString();
    string->head.retainCount.store(PINNED_RETAIN_COUNT);
    string->head.equal = &standin::cf::equalStrings;
    string->units = std::move(*units);
    strings.byText.emplace(text, string);
    return string;
}
