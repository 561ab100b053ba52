// The C interface: injected failures, then the registry.

#include <IOKit/IOKitLib.h>

#include <cstring>
#include <optional>

#include "Registry.h"
#include "StandInState.h"

using standin::iokit::IOKitFunction;
using standin::iokit::Registry;

namespace {

std::optional<kern_return_t> intercept(IOKitFunction function) {
    return standin::iokit::services().failures().intercept(static_cast<int>(function));
}

// The system's calls are where the devices that drivers bring are first needed.
Registry& registry() {
    standin::iokit::services().loadDeviceDriversOnce();
    return Registry::get();
}

CFMutableDictionaryRef matchingOne(const char* key, CFTypeRef value) {
    if (value == nullptr) {
        return nullptr;
    }
    CFMutableDictionaryRef matching = CFDictionaryCreateMutable(
            kCFAllocatorDefault, 1, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    if (matching != nullptr) {
        CFDictionarySetValue(matching, CFStandInConstantString(key), value);
    }
    CFRelease(value);
    return matching;
}

void giveUp(CFDictionaryRef matching) {
    if (matching != nullptr) {
        CFRelease(matching);
    }
}

}  // namespace

CFMutableDictionaryRef IOServiceMatching(const char* name) {
    return name != nullptr
                   ? matchingOne(kIOProviderClassKey,
                                 CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingUTF8))
                   : nullptr;
}

CFMutableDictionaryRef IORegistryEntryIDMatching(uint64_t entryID) {
    const auto id = static_cast<int64_t>(entryID);
    return matchingOne(kIORegistryEntryIDKey, CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt64Type, &id));
}

io_service_t IOServiceGetMatchingService(mach_port_t, CFDictionaryRef matching) {
    if (intercept(IOKitFunction::serviceGetMatchingService)) {
        giveUp(matching);
        return 0;
    }
    return registry().firstMatching(matching);
}

kern_return_t IOServiceGetMatchingServices(mach_port_t, CFDictionaryRef matching, io_iterator_t* existing) {
    if (std::optional<kern_return_t> injected = intercept(IOKitFunction::serviceGetMatchingServices)) {
        giveUp(matching);
        return *injected;
    }
    if (matching == nullptr || existing == nullptr) {
        giveUp(matching);
        return kIOReturnBadArgument;
    }
    *existing = registry().iteratorOverMatching(matching);
    return KERN_SUCCESS;
}

io_object_t IOIteratorNext(io_iterator_t iterator) {
    if (intercept(IOKitFunction::iteratorNext)) {
        return 0;
    }
    return Registry::get().next(iterator);
}

kern_return_t IOObjectRetain(io_object_t object) {
    return Registry::get().retain(object);
}

kern_return_t IOObjectRelease(io_object_t object) {
    return Registry::get().release(object);
}

boolean_t IOObjectIsEqualTo(io_object_t object, io_object_t anObject) {
    // One name per object: equal names are one object.
    return object != 0 && object == anObject && Registry::get().isEntry(object);
}

kern_return_t IOObjectGetClass(io_object_t object, io_name_t className) {
    if (std::optional<kern_return_t> injected = intercept(IOKitFunction::objectGetClass)) {
        return *injected;
    }
    return Registry::get().className(object, className);
}

kern_return_t IORegistryEntryGetRegistryEntryID(io_registry_entry_t entry, uint64_t* entryID) {
    return Registry::get().registryId(entry, entryID);
}

kern_return_t IORegistryEntryGetParentEntry(io_registry_entry_t entry, const io_name_t plane,
                                            io_registry_entry_t* parent) {
    if (std::optional<kern_return_t> injected = intercept(IOKitFunction::registryEntryGetParentEntry)) {
        return *injected;
    }
    if (plane == nullptr || std::strcmp(plane, kIOServicePlane) != 0) {
        return kIOReturnBadArgument;
    }
    return Registry::get().parent(entry, parent);
}

CFTypeRef IORegistryEntryCreateCFProperty(io_registry_entry_t entry, CFStringRef key, CFAllocatorRef,
                                          IOOptionBits) {
    if (intercept(IOKitFunction::registryEntryCreateCFProperty)) {
        return nullptr;
    }
    return Registry::get().createProperty(entry, key);
}
