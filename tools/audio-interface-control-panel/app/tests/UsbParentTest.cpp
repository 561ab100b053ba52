// The USB device above a registry entry, and the references taken on the way.

#include <gtest/gtest.h>

#include "standin/IOKitControl.h"
#include "tools/audio-interface-control-panel/app/osx/UsbParent.h"

namespace {

namespace iokit = standin::iokit;

class UsbParentTest : public ::testing::Test {
protected:
    void TearDown() override {
        iokit::reset();
        EXPECT_EQ(iokit::outstandingReferences(), 0u);
    }

    static io_registry_entry_t entry(std::uint64_t id) {
        return IOServiceGetMatchingService(kIOMainPortDefault, IORegistryEntryIDMatching(id));
    }

    // The registry ID of the USB device found for the entry, or 0; every reference is given back.
    static std::uint64_t usbDeviceAbove(std::uint64_t id) {
        io_registry_entry_t start = entry(id);
        io_registry_entry_t usb = findParentUsbDeviceRegistryEntry(start);
        EXPECT_EQ(iokit::outstandingReferences(), usb != 0 ? 2u : 1u)
                << "the result is the caller's own reference and nothing else is held";
        std::uint64_t found = 0;
        if (usb != 0) {
            IORegistryEntryGetRegistryEntryID(usb, &found);
            IOObjectRelease(usb);
        }
        IOObjectRelease(start);
        return found;
    }
};

TEST_F(UsbParentTest, TheNearestUsbDeviceAbove) {
    const std::uint64_t hub = iokit::addEntry({.className = "IOUSBHostDevice"});
    const std::uint64_t usb = iokit::addEntry({.className = "IOUSBHostDevice", .parent = hub});
    const std::uint64_t interface = iokit::addEntry({.className = "IOUSBHostInterface", .parent = usb});
    const std::uint64_t hid = iokit::addEntry({.className = "IOUSBHostHIDDevice", .parent = interface});

    EXPECT_EQ(usbDeviceAbove(hid), usb);
}

TEST_F(UsbParentTest, AUsbDeviceIsItsOwnAndIsRetainedForTheCaller) {
    const std::uint64_t usb = iokit::addEntry({.className = "IOUSBHostDevice"});
    io_registry_entry_t start = entry(usb);

    io_registry_entry_t found = findParentUsbDeviceRegistryEntry(start);
    EXPECT_EQ(found, start);
    EXPECT_EQ(iokit::referencesTo(usb), 2u);
    IOObjectRelease(found);
    IOObjectRelease(start);
}

TEST_F(UsbParentTest, OnlyTheExactClassNameCounts) {
    const std::uint64_t subclass =
            iokit::addEntry({.className = "AppleUSBHostDevice", .superclasses = {"IOUSBHostDevice"}});
    const std::uint64_t child = iokit::addEntry({.className = "IOUSBHostInterface", .parent = subclass});

    EXPECT_EQ(usbDeviceAbove(child), 0u);
}

TEST_F(UsbParentTest, NoneWhenTheTopIsReached) {
    const std::uint64_t top = iokit::addEntry({.className = "IOPCIDevice"});
    const std::uint64_t child = iokit::addEntry({.className = "IOUSBHostInterface", .parent = top});

    EXPECT_EQ(usbDeviceAbove(child), 0u);
}

TEST_F(UsbParentTest, NoneWhenAClassCannotBeRead) {
    const std::uint64_t usb = iokit::addEntry({.className = "IOUSBHostDevice"});
    const std::uint64_t child = iokit::addEntry({.className = "IOUSBHostInterface", .parent = usb});
    iokit::injectFailure(iokit::IOKitFunction::objectGetClass, kIOReturnError, 2);

    EXPECT_EQ(usbDeviceAbove(child), 0u);
}

}  // namespace
