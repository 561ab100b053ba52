#include "Registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace standin::iokit {

namespace {

[[noreturn]] void reportMisuse(const char* function, io_object_t object) {
    std::fprintf(stderr, "IOKit stand-in: %s: no reference held to object %u\n", function, object);
    std::abort();
}

bool holdsText(CFTypeRef value, const std::string& text) {
    return CFGetTypeID(value) == CFStringGetTypeID() && CFEqual(value, CFStandInConstantString(text.c_str()));
}

bool holdsNumber(CFTypeRef value, std::uint64_t number) {
    std::int64_t held = 0;
    return CFGetTypeID(value) == CFNumberGetTypeID() &&
           CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt64Type, &held) &&
           static_cast<std::uint64_t>(held) == number;
}

// The matching dictionary is the caller's reference, given up whatever happens.
class TakenDictionary {
public:
    explicit TakenDictionary(CFDictionaryRef dictionary) : mDictionary(dictionary) {}
    ~TakenDictionary() {
        if (mDictionary != nullptr) {
            CFRelease(mDictionary);
        }
    }
    TakenDictionary(const TakenDictionary&) = delete;
    TakenDictionary& operator=(const TakenDictionary&) = delete;

private:
    CFDictionaryRef mDictionary;
};

}  // namespace

Registry& Registry::get() {
    static auto* registry = new Registry();
    return *registry;
}

std::uint64_t Registry::add(Entry entry) {
    std::lock_guard<std::mutex> hold(mLock);
    if (entry.parent && (!mEntries.contains(*entry.parent) || !mEntries.at(*entry.parent).present)) {
        throw std::invalid_argument("IOKit stand-in: the parent of a new entry is not in the registry");
    }
    const std::uint64_t id = entry.id.value_or(mNextId);
    if (mEntries.contains(id)) {
        throw std::invalid_argument("IOKit stand-in: the registry ID of a new entry is taken");
    }
    mNextId = std::max(mNextId, id + 1);
    entry.id = id;
    mEntries.emplace(id, EntryData{std::move(entry)});
    mOrder.push_back(id);
    return id;
}

void Registry::remove(std::uint64_t id) {
    std::lock_guard<std::mutex> hold(mLock);
    removeLocked(id);
    forgetRemovedLocked();
}

void Registry::removeLocked(std::uint64_t id) {
    auto found = mEntries.find(id);
    if (found == mEntries.end() || !found->second.present) {
        return;
    }
    found->second.present = false;
    for (const auto& [childId, child] : mEntries) {
        if (child.present && child.entry.parent == id) {
            removeLocked(childId);
        }
    }
}

void Registry::removeAll() {
    std::lock_guard<std::mutex> hold(mLock);
    for (auto& [id, data] : mEntries) {
        data.present = false;
    }
    forgetRemovedLocked();
}

// An entry taken out is kept while references to it are held; then its
// registry ID is free again.
void Registry::forgetRemovedLocked() {
    std::erase_if(mOrder, [this](std::uint64_t id) {
        const bool forgotten = !mEntries.at(id).present && !mEntryNames.contains(id);
        if (forgotten) {
            mEntries.erase(id);
        }
        return forgotten;
    });
}

bool Registry::matches(const Entry& entry, CFDictionaryRef matching) const {
    if (CFDictionaryGetCount(matching) == 0) {
        return false;
    }
    CFIndex keysMet = 0;
    if (const void* wanted = CFDictionaryGetValue(matching, CFSTR(kIOProviderClassKey))) {
        const bool isOfClass =
                holdsText(wanted, entry.className) ||
                std::any_of(entry.superclasses.begin(), entry.superclasses.end(),
                            [wanted](const std::string& name) { return holdsText(wanted, name); });
        if (!isOfClass) {
            return false;
        }
        ++keysMet;
    }
    if (const void* wanted = CFDictionaryGetValue(matching, CFSTR(kIORegistryEntryIDKey))) {
        if (!holdsNumber(wanted, *entry.id)) {
            return false;
        }
        ++keysMet;
    }
    // A key the stand-in does not know matches nothing.
    return keysMet == CFDictionaryGetCount(matching);
}

std::vector<std::uint64_t> Registry::matchingLocked(CFDictionaryRef matching) {
    std::vector<std::uint64_t> ids;
    if (matching == nullptr) {
        return ids;
    }
    for (std::uint64_t id : mOrder) {
        const EntryData& data = mEntries.at(id);
        if (data.present && matches(data.entry, matching)) {
            ids.push_back(id);
        }
    }
    return ids;
}

io_service_t Registry::firstMatching(CFDictionaryRef matching) {
    const TakenDictionary taken(matching);
    std::lock_guard<std::mutex> hold(mLock);
    const std::vector<std::uint64_t> ids = matchingLocked(matching);
    return ids.empty() ? 0 : handOutLocked(ids.front());
}

io_iterator_t Registry::iteratorOverMatching(CFDictionaryRef matching) {
    const TakenDictionary taken(matching);
    std::lock_guard<std::mutex> hold(mLock);
    const io_object_t name = mNextName;
    mNextName += 4;
    mNames.emplace(name, Name{Iterator{matchingLocked(matching)}, 1});
    return name;
}

io_object_t Registry::next(io_iterator_t iterator) {
    std::lock_guard<std::mutex> hold(mLock);
    Name* name = nameOf(iterator);
    auto* over = name != nullptr ? std::get_if<Iterator>(&name->object) : nullptr;
    if (over == nullptr) {
        return 0;
    }
    // Entries taken out since the iterator was made are passed over.
    while (over->next < over->ids.size()) {
        const std::uint64_t id = over->ids[over->next++];
        auto found = mEntries.find(id);
        if (found != mEntries.end() && found->second.present) {
            return handOutLocked(id);
        }
    }
    return 0;
}

io_object_t Registry::handOutLocked(std::uint64_t id) {
    auto named = mEntryNames.find(id);
    if (named == mEntryNames.end()) {
        named = mEntryNames.emplace(id, mNextName).first;
        mNames.emplace(mNextName, Name{id, 0});
        mNextName += 4;
    }
    ++mNames.at(named->second).references;
    return named->second;
}

Registry::Name* Registry::nameOf(io_object_t object) {
    auto found = mNames.find(object);
    return found != mNames.end() ? &found->second : nullptr;
}

Registry::EntryData* Registry::entryOf(io_object_t object) {
    Name* name = nameOf(object);
    const auto* id = name != nullptr ? std::get_if<std::uint64_t>(&name->object) : nullptr;
    return id != nullptr ? &mEntries.at(*id) : nullptr;
}

kern_return_t Registry::retain(io_object_t object) {
    std::lock_guard<std::mutex> hold(mLock);
    Name* name = nameOf(object);
    if (name == nullptr) {
        reportMisuse("IOObjectRetain", object);
    }
    ++name->references;
    return KERN_SUCCESS;
}

kern_return_t Registry::release(io_object_t object) {
    std::lock_guard<std::mutex> hold(mLock);
    Name* name = nameOf(object);
    if (name == nullptr) {
        reportMisuse("IOObjectRelease", object);
    }
    if (--name->references == 0) {
        const auto* id = std::get_if<std::uint64_t>(&name->object);
        if (id != nullptr) {
            mEntryNames.erase(*id);
        }
        mNames.erase(object);
        forgetRemovedLocked();
    }
    return KERN_SUCCESS;
}

bool Registry::isEntry(io_object_t object) {
    std::lock_guard<std::mutex> hold(mLock);
    return entryOf(object) != nullptr;
}

kern_return_t Registry::className(io_object_t object, io_name_t className) {
    std::lock_guard<std::mutex> hold(mLock);
    const EntryData* data = entryOf(object);
    if (data == nullptr || className == nullptr) {
        return kIOReturnBadArgument;
    }
    const std::string& name = data->entry.className;
    const std::size_t length = std::min(name.size(), sizeof(io_name_t) - 1);
    std::memcpy(className, name.data(), length);
    className[length] = '\0';
    return KERN_SUCCESS;
}

kern_return_t Registry::registryId(io_object_t object, std::uint64_t* id) {
    std::lock_guard<std::mutex> hold(mLock);
    const EntryData* data = entryOf(object);
    if (data == nullptr || id == nullptr) {
        return kIOReturnBadArgument;
    }
    *id = *data->entry.id;
    return KERN_SUCCESS;
}

kern_return_t Registry::parent(io_object_t object, io_registry_entry_t* parent) {
    std::lock_guard<std::mutex> hold(mLock);
    const EntryData* data = entryOf(object);
    if (data == nullptr || parent == nullptr) {
        return kIOReturnBadArgument;
    }
    if (!data->present || !data->entry.parent) {
        return kIOReturnNoDevice;
    }
    *parent = handOutLocked(*data->entry.parent);
    return KERN_SUCCESS;
}

CFTypeRef Registry::createProperty(io_object_t object, CFStringRef key) {
    std::lock_guard<std::mutex> hold(mLock);
    const EntryData* data = entryOf(object);
    if (data == nullptr || key == nullptr || !data->present) {
        return nullptr;
    }
    for (const auto& [name, value] : data->entry.properties) {
        if (!CFEqual(key, CFStandInConstantString(name.c_str()))) {
            continue;
        }
        // A new object each time, so that one the caller does not release stays counted.
        if (const auto* text = std::get_if<std::string>(&value)) {
            return CFStringCreateWithCString(kCFAllocatorDefault, text->c_str(), kCFStringEncodingUTF8);
        }
        return CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt64Type, &std::get<std::int64_t>(value));
    }
    return nullptr;
}

std::size_t Registry::outstandingReferences() {
    std::lock_guard<std::mutex> hold(mLock);
    std::size_t references = 0;
    for (const auto& [object, name] : mNames) {
        references += name.references;
    }
    return references;
}

std::size_t Registry::referencesTo(std::uint64_t id) {
    std::lock_guard<std::mutex> hold(mLock);
    auto named = mEntryNames.find(id);
    return named != mEntryNames.end() ? mNames.at(named->second).references : 0;
}

}  // namespace standin::iokit
