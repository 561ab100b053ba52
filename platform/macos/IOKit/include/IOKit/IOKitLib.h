#pragma once

// The part of IOKit that the system calls: services of the I/O Registry found
// by matching dictionaries, their class names, parents in the service plane
// and properties. Our own stand-in; only the subset in use exists. The
// registry's entries are made by the control side (standin/IOKitControl.h).

#include <CoreFoundation/CoreFoundation.h>
#include <mach/mach.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define IOKIT_STANDIN_EXPORT __attribute__((visibility("default")))

// A reference to a registry entry or an iterator. Like a port name, it is the
// same for one object each time it is handed out and counts every time it was
// handed out; IOObjectRelease gives one back, and the last gives the name up.
// A name is never handed out again for another object. 0 is none.
typedef mach_port_t io_object_t;
typedef io_object_t io_registry_entry_t;
typedef io_object_t io_service_t;
typedef io_object_t io_iterator_t;
typedef char io_name_t[128];
typedef UInt32 IOOptionBits;
typedef int boolean_t;
typedef kern_return_t IOReturn;

enum {
    kIOReturnSuccess = KERN_SUCCESS,
    kIOReturnError = (int)0xe00002bc,
    kIOReturnNoMemory = (int)0xe00002bd,
    kIOReturnNoDevice = (int)0xe00002c0,
    kIOReturnBadArgument = (int)0xe00002c2,
    kIOReturnNotFound = (int)0xe00002f0,
};

// The one registry there is; pass it wherever a main port is asked for.
#define kIOMainPortDefault ((mach_port_t)0)
#define kIOServicePlane "IOService"

// Keys of matching dictionaries: the class an entry is of or derives from,
// and an entry's registry ID (a CFNumber).
#define kIOProviderClassKey "IOProviderClass"
#define kIORegistryEntryIDKey "IORegistryEntryID"

// New dictionaries that match the services of a class (or a subclass of it),
// or the entry with a registry ID; NULL when memory runs out.
IOKIT_STANDIN_EXPORT CFMutableDictionaryRef IOServiceMatching(const char* name);
IOKIT_STANDIN_EXPORT CFMutableDictionaryRef IORegistryEntryIDMatching(uint64_t entryID);

// Both take over one reference to the matching dictionary, even when they fail.
// The first matching service in the registry's order, or 0.
IOKIT_STANDIN_EXPORT io_service_t IOServiceGetMatchingService(mach_port_t mainPort, CFDictionaryRef matching);
// An iterator over the matching services, in the registry's order.
IOKIT_STANDIN_EXPORT kern_return_t IOServiceGetMatchingServices(mach_port_t mainPort,
                                                                CFDictionaryRef matching,
                                                                io_iterator_t* existing);
// The next object, a reference the caller releases; 0 at the end.
IOKIT_STANDIN_EXPORT io_object_t IOIteratorNext(io_iterator_t iterator);

IOKIT_STANDIN_EXPORT kern_return_t IOObjectRetain(io_object_t object);
IOKIT_STANDIN_EXPORT kern_return_t IOObjectRelease(io_object_t object);
// Whether both name the same object.
IOKIT_STANDIN_EXPORT boolean_t IOObjectIsEqualTo(io_object_t object, io_object_t anObject);
// The name of the entry's own class (not of the classes it derives from).
IOKIT_STANDIN_EXPORT kern_return_t IOObjectGetClass(io_object_t object, io_name_t className);

IOKIT_STANDIN_EXPORT kern_return_t IORegistryEntryGetRegistryEntryID(io_registry_entry_t entry,
                                                                     uint64_t* entryID);
// The entry's parent in the plane (only the service plane exists), a reference
// the caller releases; kIOReturnNoDevice when it has none.
IOKIT_STANDIN_EXPORT kern_return_t IORegistryEntryGetParentEntry(io_registry_entry_t entry,
                                                                 const io_name_t plane,
                                                                 io_registry_entry_t* parent);
// A new reference to the property's value, or NULL when the entry lacks it.
IOKIT_STANDIN_EXPORT CFTypeRef IORegistryEntryCreateCFProperty(io_registry_entry_t entry, CFStringRef key,
                                                               CFAllocatorRef allocator,
                                                               IOOptionBits options);

#ifdef __cplusplus
}
#endif
