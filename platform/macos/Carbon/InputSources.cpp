#include <Carbon/Carbon.h>
#include <standin/CFObjectHead.h>
#include <standin/CFText.h>
#include <standin/CarbonControl.h>

#include <atomic>
#include <map>
#include <mutex>
#include <type_traits>

#include "LayoutRegistry.h"

// The type id of input sources among CoreFoundation's objects.
constexpr CFTypeID INPUT_SOURCE_TYPE = 0x54495300;

struct TISStandInInputSource {
    standin::cf::CFObjectHead head{INPUT_SOURCE_TYPE};
    CFDataRef layoutData;  // NULL for an input method without a layout
};

static_assert(std::is_standard_layout_v<TISStandInInputSource>);

const CFStringRef kTISPropertyUnicodeKeyLayoutData = CFSTR("TISPropertyUnicodeKeyLayoutData");

namespace {

// The sources that the machine has in use, each retained.
struct Sources {
    std::mutex lock;
    TISInputSourceRef keyboard = nullptr;
    TISInputSourceRef keyboardLayout = nullptr;
    std::map<std::string, TISInputSourceRef> byLanguage;
};

Sources& sources() {
    static auto* theSources = new Sources();
    return *theSources;
}

std::atomic<UInt8> keyboardType{40};

void destroySource(const standin::cf::CFObjectHead* head) {
    const auto* source = reinterpret_cast<const TISStandInInputSource*>(head);
    if (source->layoutData != nullptr) {
        standin::carbon::forgetLayout(CFDataGetBytePtr(source->layoutData));
        CFRelease(source->layoutData);
    }
    delete source;
}

TISInputSourceRef copied(TISInputSourceRef source) {
    return source == nullptr ? nullptr : static_cast<TISInputSourceRef>(CFRetain(source));
}

// Puts the source (retained) in the slot that `slotOf` finds under the lock,
// and releases the one it replaces.
template <typename SlotOf>
void replace(SlotOf slotOf, TISInputSourceRef source) {
    TISInputSourceRef replaced = nullptr;
    {
        std::lock_guard<std::mutex> hold(sources().lock);
        TISInputSourceRef& slot = slotOf(sources());
        replaced = slot;
        slot = copied(source);
    }
    if (replaced != nullptr) {
        CFRelease(replaced);
    }
}

}  // namespace

TISInputSourceRef TISCopyCurrentKeyboardInputSource(void) {
    std::lock_guard<std::mutex> hold(sources().lock);
    return copied(sources().keyboard);
}

TISInputSourceRef TISCopyCurrentKeyboardLayoutInputSource(void) {
    std::lock_guard<std::mutex> hold(sources().lock);
    return copied(sources().keyboardLayout);
}

TISInputSourceRef TISCopyInputSourceForLanguage(CFStringRef language) {
    const std::string name = standin::cf::utf8Of(language);
    std::lock_guard<std::mutex> hold(sources().lock);
    auto found = sources().byLanguage.find(name);
    return found == sources().byLanguage.end() ? nullptr : copied(found->second);
}

void* TISGetInputSourceProperty(TISInputSourceRef source, CFStringRef propertyKey) {
    if (source == nullptr || !CFEqual(propertyKey, kTISPropertyUnicodeKeyLayoutData)) {
        return nullptr;
    }
    return const_cast<void*>(static_cast<const void*>(source->layoutData));
}

UInt8 LMGetKbdType(void) {
    return keyboardType.load();
}

namespace standin::carbon {

TISInputSourceRef createInputSource(const std::optional<std::vector<UInt8>>& layoutData) {
    auto* source = new TISStandInInputSource();
    source->head.destroy = &destroySource;
    source->layoutData = nullptr;
    if (layoutData) {
        source->layoutData = CFDataCreate(kCFAllocatorDefault, layoutData->data(),
                                          static_cast<CFIndex>(layoutData->size()));
        rememberLayout(CFDataGetBytePtr(source->layoutData), layoutData->size());
    }
    standin::cf::objectCreated();
    return source;
}

void setCurrentKeyboardInputSource(TISInputSourceRef source) {
    replace([](Sources& machine) -> TISInputSourceRef& { return machine.keyboard; }, source);
}

void setCurrentKeyboardLayoutInputSource(TISInputSourceRef source) {
    replace([](Sources& machine) -> TISInputSourceRef& { return machine.keyboardLayout; }, source);
}

void setInputSourceForLanguage(const std::string& language, TISInputSourceRef source) {
    replace([&language](Sources& machine) -> TISInputSourceRef& { return machine.byLanguage[language]; },
            source);
}

void setKeyboardType(UInt8 type) {
    keyboardType.store(type);
}

void reset() {
    setCurrentKeyboardInputSource(nullptr);
    setCurrentKeyboardLayoutInputSource(nullptr);
    std::map<std::string, TISInputSourceRef> languages;
    {
        std::lock_guard<std::mutex> hold(sources().lock);
        languages.swap(sources().byLanguage);
    }
    for (const auto& [language, source] : languages) {
        if (source != nullptr) {
            CFRelease(source);
        }
    }
    setKeyboardType(40);
}

}  // namespace standin::carbon
