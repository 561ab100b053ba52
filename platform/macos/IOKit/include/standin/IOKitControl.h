#pragma once

#include <IOKit/IOKitLib.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The test side of the IOKit stand-in: build the I/O Registry, take entries
// away, make calls fail, and read back what the code under test holds.

namespace standin::iokit {

using PropertyValue = std::variant<std::string, std::int64_t>;

struct Entry {
    // The entry's own class, then the classes it derives from (matching by
    // class takes them all into account).
    std::string className;
    std::vector<std::string> superclasses{};
    // The registry ID of its parent in the service plane; none for an entry
    // at the top.
    std::optional<std::uint64_t> parent{};
    // Strings become CFStrings, integers CFNumbers.
    std::vector<std::pair<std::string, PropertyValue>> properties{};
    // Its registry ID; the registry picks an unused one when none is given.
    std::optional<std::uint64_t> id{};
};

// Adds the entry and returns its registry ID. The parent must be present.
IOKIT_STANDIN_EXPORT std::uint64_t addEntry(Entry entry);
// Takes the entry and everything below it out of the registry: they no longer
// match and have no parents. References held to them stay valid until released.
IOKIT_STANDIN_EXPORT void removeEntry(std::uint64_t id);

enum class IOKitFunction {
    serviceGetMatchingService,
    serviceGetMatchingServices,
    iteratorNext,
    objectGetClass,
    registryEntryGetParentEntry,
    registryEntryCreateCFProperty,
};

// After `after` further calls of function that behave normally, the next
// `times` calls fail: those that return a status return it, the others return
// 0 or NULL. A failing call still takes over the matching dictionary it is given.
IOKIT_STANDIN_EXPORT void injectFailure(IOKitFunction function, kern_return_t status, int times = 1,
                                        int after = 0);
IOKIT_STANDIN_EXPORT void clearInjectedFailures();
// How often function has been called in this process, failed calls included.
IOKIT_STANDIN_EXPORT unsigned callCount(IOKitFunction function);

// The references handed out to entries and iterators and not yet given back.
IOKIT_STANDIN_EXPORT std::size_t outstandingReferences();
// Those to one entry.
IOKIT_STANDIN_EXPORT std::size_t referencesTo(std::uint64_t id);

// Takes out every entry the control side added and forgets injected failures.
// References the code under test holds are left alone.
IOKIT_STANDIN_EXPORT void reset();

}  // namespace standin::iokit
