// The IOKit stand-in's registry: matching, parents, class names, properties
// and the references handed out, with its control side.

#include <IOKit/IOKitLib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin/CoreFoundationControl.h"
#include "standin/IOKitControl.h"

namespace {

namespace iokit = standin::iokit;

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        mLiveObjectsBefore = standin::cf::liveObjectCount();
        usb = iokit::addEntry(
                {.className = "IOUSBHostDevice", .properties = {{"USB Product Name", "Tavro"}}});
        hid = iokit::addEntry(
                {.className = "IOUSBHostHIDDevice", .superclasses = {"IOHIDDevice"}, .parent = usb});
        engine = iokit::addEntry({.className = "AppleUSBAudioEngine",
                                  .superclasses = {"IOAudioEngine"},
                                  .parent = usb,
                                  .properties = {{"IOAudioEngineGlobalUniqueID", "uid-1"}, {"Rate", 48000}}});
        otherEngine = iokit::addEntry({.className = "IOAudioEngine"});
    }
    void TearDown() override {
        iokit::reset();
        EXPECT_EQ(iokit::outstandingReferences(), 0u) << "a reference was not given back";
        EXPECT_EQ(standin::cf::liveObjectCount(), mLiveObjectsBefore) << "an object was leaked";
    }

    // The registry IDs of the services that match, in order; each reference is given back.
    static std::vector<std::uint64_t> idsMatching(CFDictionaryRef matching) {
        io_iterator_t iterator = 0;
        EXPECT_EQ(IOServiceGetMatchingServices(kIOMainPortDefault, matching, &iterator), KERN_SUCCESS);
        std::vector<std::uint64_t> ids;
        while (io_object_t service = IOIteratorNext(iterator)) {
            std::uint64_t id = 0;
            EXPECT_EQ(IORegistryEntryGetRegistryEntryID(service, &id), KERN_SUCCESS);
            ids.push_back(id);
            IOObjectRelease(service);
        }
        IOObjectRelease(iterator);
        return ids;
    }

    std::uint64_t usb = 0;
    std::uint64_t hid = 0;
    std::uint64_t engine = 0;
    std::uint64_t otherEngine = 0;

private:
    CFIndex mLiveObjectsBefore = 0;
};

TEST_F(RegistryTest, ClassMatchingFindsSubclassesInRegistryOrder) {
    EXPECT_EQ(idsMatching(IOServiceMatching("IOAudioEngine")),
              (std::vector<std::uint64_t>{engine, otherEngine}));
    EXPECT_EQ(idsMatching(IOServiceMatching("AppleUSBAudioEngine")), (std::vector<std::uint64_t>{engine}));
    EXPECT_TRUE(idsMatching(IOServiceMatching("IOAudioEngineX")).empty());
}

TEST_F(RegistryTest, IdMatchingFindsOneEntry) {
    io_service_t service = IOServiceGetMatchingService(kIOMainPortDefault, IORegistryEntryIDMatching(hid));
    ASSERT_NE(service, 0u);
    io_name_t className{};
    EXPECT_EQ(IOObjectGetClass(service, className), KERN_SUCCESS);
    EXPECT_EQ(std::string(className), "IOUSBHostHIDDevice");
    IOObjectRelease(service);

    EXPECT_EQ(IOServiceGetMatchingService(kIOMainPortDefault, IORegistryEntryIDMatching(otherEngine + 1)),
              0u);
    EXPECT_EQ(IOServiceGetMatchingService(kIOMainPortDefault, IORegistryEntryIDMatching(0)), 0u);
}

TEST_F(RegistryTest, OneObjectHasOneNameWhoseReferencesAreCounted) {
    io_service_t first = IOServiceGetMatchingService(kIOMainPortDefault, IORegistryEntryIDMatching(usb));
    io_service_t second = IOServiceGetMatchingService(kIOMainPortDefault, IORegistryEntryIDMatching(usb));
    EXPECT_EQ(first, second);
    EXPECT_TRUE(IOObjectIsEqualTo(first, second));
    EXPECT_EQ(iokit::referencesTo(usb), 2u);
    IOObjectRetain(first);
    EXPECT_EQ(iokit::outstandingReferences(), 3u);

    IOObjectRelease(first);
    IOObjectRelease(first);
    IOObjectRelease(second);
    EXPECT_EQ(iokit::referencesTo(usb), 0u);
    io_service_t hidService = IOServiceGetMatchingService(kIOMainPortDefault, IORegistryEntryIDMatching(hid));
    EXPECT_NE(hidService, first) << "a name given up is never handed out again";
    EXPECT_FALSE(IOObjectIsEqualTo(hidService, first));
    IOObjectRelease(hidService);
}

TEST_F(RegistryTest, ParentIsAReferenceOfTheCallersOwn) {
    io_service_t hidService = IOServiceGetMatchingService(kIOMainPortDefault, IORegistryEntryIDMatching(hid));
    io_registry_entry_t parent = 0;
    ASSERT_EQ(IORegistryEntryGetParentEntry(hidService, kIOServicePlane, &parent), KERN_SUCCESS);
    std::uint64_t parentId = 0;
    IORegistryEntryGetRegistryEntryID(parent, &parentId);
    EXPECT_EQ(parentId, usb);
    EXPECT_EQ(iokit::referencesTo(usb), 1u);

    io_registry_entry_t grandparent = 0;
    EXPECT_EQ(IORegistryEntryGetParentEntry(parent, kIOServicePlane, &grandparent), kIOReturnNoDevice);
    EXPECT_EQ(IORegistryEntryGetParentEntry(hidService, "IOUSB", &grandparent), kIOReturnBadArgument);
    IOObjectRelease(parent);
    IOObjectRelease(hidService);
}

TEST_F(RegistryTest, PropertiesAreNewObjectsOfTheirValues) {
    io_service_t service = IOServiceGetMatchingService(kIOMainPortDefault, IORegistryEntryIDMatching(engine));
    const CFIndex liveBefore = standin::cf::liveObjectCount();

    CFTypeRef uid = IORegistryEntryCreateCFProperty(service, CFSTR("IOAudioEngineGlobalUniqueID"),
                                                    kCFAllocatorDefault, 0);
    CFTypeRef rate = IORegistryEntryCreateCFProperty(service, CFSTR("Rate"), kCFAllocatorDefault, 0);
    EXPECT_EQ(standin::cf::liveObjectCount(), liveBefore + 2);
    EXPECT_TRUE(CFEqual(uid, CFSTR("uid-1")));
    std::int64_t value = 0;
    EXPECT_TRUE(CFNumberGetValue(static_cast<CFNumberRef>(rate), kCFNumberSInt64Type, &value));
    EXPECT_EQ(value, 48000);
    EXPECT_EQ(IORegistryEntryCreateCFProperty(service, CFSTR("Missing"), kCFAllocatorDefault, 0), nullptr);

    CFRelease(uid);
    CFRelease(rate);
    IOObjectRelease(service);
}

TEST_F(RegistryTest, RemovedEntriesAndTheirChildrenNoLongerMatchButStayValid) {
    io_service_t service = IOServiceGetMatchingService(kIOMainPortDefault, IORegistryEntryIDMatching(hid));
    iokit::removeEntry(usb);

    EXPECT_EQ(IOServiceGetMatchingService(kIOMainPortDefault, IORegistryEntryIDMatching(hid)), 0u);
    EXPECT_EQ(idsMatching(IOServiceMatching("IOAudioEngine")), (std::vector<std::uint64_t>{otherEngine}));
    io_name_t className{};
    EXPECT_EQ(IOObjectGetClass(service, className), KERN_SUCCESS);
    io_registry_entry_t parent = 0;
    EXPECT_EQ(IORegistryEntryGetParentEntry(service, kIOServicePlane, &parent), kIOReturnNoDevice);
    IOObjectRelease(service);
}

TEST_F(RegistryTest, AnIteratorPassesOverEntriesRemovedSinceItWasMade) {
    io_iterator_t iterator = 0;
    IOServiceGetMatchingServices(kIOMainPortDefault, IOServiceMatching("IOAudioEngine"), &iterator);
    EXPECT_EQ(iokit::outstandingReferences(), 1u);
    iokit::removeEntry(engine);

    io_object_t next = IOIteratorNext(iterator);
    std::uint64_t id = 0;
    IORegistryEntryGetRegistryEntryID(next, &id);
    EXPECT_EQ(id, otherEngine);
    EXPECT_EQ(IOIteratorNext(iterator), 0u);
    IOObjectRelease(next);
    IOObjectRelease(iterator);
}

TEST_F(RegistryTest, InjectedFailuresStillTakeTheMatchingDictionary) {
    iokit::injectFailure(iokit::IOKitFunction::serviceGetMatchingService, kIOReturnError);
    iokit::injectFailure(iokit::IOKitFunction::serviceGetMatchingServices, kIOReturnNoMemory);
    io_iterator_t iterator = 0;

    EXPECT_EQ(IOServiceGetMatchingService(kIOMainPortDefault, IORegistryEntryIDMatching(hid)), 0u);
    EXPECT_EQ(IOServiceGetMatchingServices(kIOMainPortDefault, IOServiceMatching("IOAudioEngine"), &iterator),
              kIOReturnNoMemory);
    io_service_t found = IOServiceGetMatchingService(kIOMainPortDefault, IORegistryEntryIDMatching(hid));
    EXPECT_NE(found, 0u) << "only the next call fails";
    IOObjectRelease(found);
}

TEST_F(RegistryTest, ChosenIdsAreKept) {
    const std::uint64_t chosen = iokit::addEntry({.className = "IOService", .id = 4294969873u});
    EXPECT_EQ(chosen, 4294969873u);
    EXPECT_THROW(iokit::addEntry({.className = "IOService", .id = chosen}), std::invalid_argument);
    EXPECT_THROW(iokit::addEntry({.className = "IOService", .parent = 12}), std::invalid_argument);
}

TEST(RegistryMisuseTest, GivingBackAReferenceNotHeldEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(IOObjectRelease(0x7777), "IOObjectRelease: no reference held to object 30583");
}

}  // namespace
