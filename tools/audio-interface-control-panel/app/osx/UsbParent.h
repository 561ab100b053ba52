#pragma once

#include <IOKit/IOKitLib.h>

// The USB device that a registry entry belongs to: the entry itself when it
// is of the class "IOUSBHostDevice", else the nearest such parent in the
// service plane; 0 when there is none. The result is a reference of the
// caller's own (the entry itself is retained once more); the parents passed
// on the way up are given back.
io_registry_entry_t findParentUsbDeviceRegistryEntry(io_registry_entry_t entry);
