// Endpoints of the CoreMIDI stand-in: how they are listed and what their
// properties say.

#include <string>

#include "StandInTest.h"

namespace standin::midi::test {
namespace {

using EndpointTest = StandInTest;

TEST_F(EndpointTest, SourcesAndDestinationsAreListedInTheOrderTheyAppeared) {
    const MIDIEndpointRef first = addSource("DAW", "Harlix");
    const MIDIEndpointRef destination = addDestination("DAW", "Harlix");
    const MIDIEndpointRef second = addSource("MIDI", std::nullopt);

    ASSERT_EQ(MIDIGetNumberOfSources(), 2u);
    EXPECT_EQ(MIDIGetSource(0), first);
    EXPECT_EQ(MIDIGetSource(1), second);
    EXPECT_EQ(MIDIGetSource(2), 0u);
    ASSERT_EQ(MIDIGetNumberOfDestinations(), 1u);
    EXPECT_EQ(MIDIGetDestination(0), destination);
    EXPECT_EQ(MIDIGetDestination(1), 0u);
}

TEST_F(EndpointTest, ARemovedEndpointIsNoLongerListedAndItsReferenceIsNotUsedAgain) {
    const MIDIEndpointRef removed = addSource("DAW", "Harlix");
    const MIDIEndpointRef kept = addSource("MIDI", "Harlix");

    removeEndpoint(removed);
    const MIDIEndpointRef added = addSource("DAW", "Harlix");

    ASSERT_EQ(MIDIGetNumberOfSources(), 2u);
    EXPECT_EQ(MIDIGetSource(0), kept);
    EXPECT_EQ(MIDIGetSource(1), added);
    EXPECT_NE(added, removed);
}

struct PropertyCase {
    const char* name;
    std::optional<std::string> manufacturer;
    const char* property;
    OSStatus status;
    const char* value;  // when the status is noErr
};

class EndpointPropertyTest : public StandInTest, public ::testing::WithParamInterface<PropertyCase> {};

// The property is named by a string made here, not by the constant: names are
// compared by value.
TEST_P(EndpointPropertyTest, IsANewStringOrAnError) {
    const MIDIEndpointRef endpoint = addDestination("DAW \xE2\x82\xAC", GetParam().manufacturer);
    CFStringRef property =
            CFStringCreateWithCString(kCFAllocatorDefault, GetParam().property, kCFStringEncodingUTF8);
    CFStringRef untouched = CFSTR("untouched");
    CFStringRef value = untouched;

    EXPECT_EQ(MIDIObjectGetStringProperty(endpoint, property, &value), GetParam().status);
    if (GetParam().status == noErr) {
        EXPECT_TRUE(holdsText(value, GetParam().value));
        EXPECT_EQ(CFGetRetainCount(value), 1);
        CFRelease(value);
    } else {
        EXPECT_EQ(value, untouched);
    }
    CFRelease(property);
}

INSTANTIATE_TEST_SUITE_P(
        Properties, EndpointPropertyTest,
        ::testing::Values(PropertyCase{"Name", "Harlix", "name", noErr, "DAW \xE2\x82\xAC"},
                          PropertyCase{"Manufacturer", "Harlix", "manufacturer", noErr, "Harlix"},
                          PropertyCase{"NoManufacturer", std::nullopt, "manufacturer", kMIDIUnknownProperty,
                                       nullptr},
                          PropertyCase{"PropertyNotKnown", "Harlix", "model", kMIDIUnknownProperty, nullptr}),
        [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndpointTest, PropertiesOfARemovedEndpointAreNotFound) {
    const MIDIEndpointRef endpoint = addSource("DAW", "Harlix");
    removeEndpoint(endpoint);
    CFStringRef value = nullptr;

    EXPECT_EQ(MIDIObjectGetStringProperty(endpoint, kMIDIPropertyName, &value), kMIDIObjectNotFound);
    EXPECT_EQ(value, nullptr);
}

TEST_F(EndpointTest, PropertyNamesAreConstantStrings) {
    EXPECT_TRUE(holdsText(kMIDIPropertyName, "name"));
    EXPECT_TRUE(holdsText(kMIDIPropertyManufacturer, "manufacturer"));
    EXPECT_EQ(kMIDIPropertyName, CFSTR("name"));
}

}  // namespace
}  // namespace standin::midi::test
