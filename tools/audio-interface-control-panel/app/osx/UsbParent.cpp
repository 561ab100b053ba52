#include "tools/audio-interface-control-panel/app/osx/UsbParent.h"

#include <cstring>

#include "tools/audio-interface-control-panel/app/osx/PlatformObjects.h"

namespace {

bool isUsbDevice(io_registry_entry_t entry) {
    io_name_t className{};
    return IOObjectGetClass(entry, className) == KERN_SUCCESS &&
           std::strcmp(className, "IOUSBHostDevice") == 0;
}

}  // namespace

io_registry_entry_t findParentUsbDeviceRegistryEntry(io_registry_entry_t entry) {
    if (isUsbDevice(entry)) {
        IOObjectRetain(entry);
        return entry;
    }
    IOObjectOwner ancestor;
    io_registry_entry_t searched = entry;
    for (;;) {
        io_registry_entry_t parent = 0;
        if (IORegistryEntryGetParentEntry(searched, kIOServicePlane, &parent) != KERN_SUCCESS ||
            parent == 0) {
            return 0;
        }
        ancestor.reset(parent);
        if (isUsbDevice(parent)) {
            return ancestor.take();
        }
        searched = parent;
    }
}
