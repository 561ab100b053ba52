// The registry entry ID that a device identifier from Java names.

#include <gtest/gtest.h>

#include "tools/audio-interface-control-panel/app/DeviceIdentifier.h"

namespace {

struct IdentifierCase {
    const char* name;
    const char* identifier;
    std::uint64_t id;
};

class DeviceIdentifierTest : public ::testing::TestWithParam<IdentifierCase> {};

TEST_P(DeviceIdentifierTest, NamesTheRegistryEntry) {
    EXPECT_EQ(registryEntryIdOf(GetParam().identifier), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
        Identifiers, DeviceIdentifierTest,
        ::testing::Values(IdentifierCase{"NumberAfterTheColon", "HID:123", 123},
                          IdentifierCase{"SixtyFourBits", "HID:18446744073709551615", 18446744073709551615u},
                          IdentifierCase{"NothingBeforeTheColon", ":4294969873", 4294969873u},
                          IdentifierCase{"NoColon", "123", 0}, IdentifierCase{"Empty", "", 0},
                          IdentifierCase{"ColonLast", "HID:", 0}, IdentifierCase{"ColonOnly", ":", 0},
                          IdentifierCase{"SecondColonAmongTheDigits", "HID:12:34", 0},
                          IdentifierCase{"FirstColonCounts", "USB:HID:12", 0},
                          IdentifierCase{"SpacesAround", "HID: 42 ", 42},
                          IdentifierCase{"SpaceInside", "HID:4 2", 0}, IdentifierCase{"Minus", "HID:-5", 0},
                          IdentifierCase{"TwoMinusesCancel", "HID:--5", 5},
                          IdentifierCase{"Plus", "HID:+5", 0}, IdentifierCase{"Hexadecimal", "HID:0x1F", 0},
                          IdentifierCase{"Letters", "HID:abc", 0}),
        [](const auto& info) { return std::string(info.param.name); });

}  // namespace
