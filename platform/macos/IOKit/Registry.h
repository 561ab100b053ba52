#pragma once

#include <IOKit/IOKitLib.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "standin/IOKitControl.h"

namespace standin::iokit {

// The I/O Registry: its entries in the order they were added, and the names
// handed out for entries and iterators with the references counted on each.
// One lock guards it all; no call leaves the stand-in while it is held.
class Registry {
public:
    // Made on first use and never destroyed: references may be given back at exit.
    static Registry& get();

    std::uint64_t add(Entry entry);
    void remove(std::uint64_t id);
    void removeAll();

    // Each takes over one reference to matching.
    io_service_t firstMatching(CFDictionaryRef matching);
    io_iterator_t iteratorOverMatching(CFDictionaryRef matching);
    io_object_t next(io_iterator_t iterator);

    kern_return_t retain(io_object_t object);
    kern_return_t release(io_object_t object);
    bool isEntry(io_object_t object);

    kern_return_t className(io_object_t object, io_name_t className);
    kern_return_t registryId(io_object_t object, std::uint64_t* id);
    kern_return_t parent(io_object_t object, io_registry_entry_t* parent);
    CFTypeRef createProperty(io_object_t object, CFStringRef key);

    std::size_t outstandingReferences();
    std::size_t referencesTo(std::uint64_t id);

private:
    struct EntryData {
        Entry entry;
        bool present = true;
    };
    struct Iterator {
        std::vector<std::uint64_t> ids;
        std::size_t next = 0;
    };
    struct Name {
        std::variant<std::uint64_t, Iterator> object;
        std::size_t references = 0;
    };

    Registry() = default;
    std::vector<std::uint64_t> matchingLocked(CFDictionaryRef matching);
    bool matches(const Entry& entry, CFDictionaryRef matching) const;
    io_object_t handOutLocked(std::uint64_t id);
    Name* nameOf(io_object_t object);
    EntryData* entryOf(io_object_t object);
    void removeLocked(std::uint64_t id);
    void forgetRemovedLocked();

    std::mutex mLock;
    std::map<std::uint64_t, EntryData> mEntries;
    std::vector<std::uint64_t> mOrder;
    std::map<io_object_t, Name> mNames;
    std::map<std::uint64_t, io_object_t> mEntryNames;
    std::uint64_t mNextId = 0x100000100;
    io_object_t mNextName = 0x1003;
};

}  // namespace standin::iokit
