// Decoding the replies of the firmware-update protocol.

#include <gtest/gtest.h>

#include "tools/audio-interface-control-panel/app/Ht32Replies.h"
#include "tools/audio-interface-control-panel/app/tests/Ht32Messages.h"

namespace ht32 {

bool operator==(FirmwareVersionResponse a, FirmwareVersionResponse b) {
    return a.version == b.version;
}
bool operator==(BootModeResponse a, BootModeResponse b) {
    return a.ok == b.ok;
}
bool operator==(FlashBlockResponse a, FlashBlockResponse b) {
    return a.ok == b.ok;
}
bool operator==(ChecksumResponse a, ChecksumResponse b) {
    return a.checksum == b.checksum;
}

void PrintTo(const Response& response, std::ostream* out) {
    if (const auto* reply = std::get_if<FirmwareVersionResponse>(&response)) {
        *out << "version " << reply->version;
    } else if (const auto* reply = std::get_if<BootModeResponse>(&response)) {
        *out << "boot mode ok " << reply->ok;
    } else if (const auto* reply = std::get_if<FlashBlockResponse>(&response)) {
        *out << "block ok " << reply->ok;
    } else {
        *out << "checksum " << std::get<ChecksumResponse>(response).checksum;
    }
}

}  // namespace ht32

using namespace ht32;
using ht32::testing::Bytes;
using ht32::testing::reply;

namespace {

// A reply with its checksum replaced.
Bytes withChecksum(Bytes message, uint8_t checksum) {
    message.back() = checksum;
    return message;
}

// The reply with one byte more before the checksum, the checksum still right.
Bytes withExtraByte(const Bytes& body) {
    Bytes longer = body;
    longer.push_back(0x00);
    return reply(longer);
}

struct ValidCase {
    const char* name;
    Bytes message;
    Response expected;
};

class ValidReplyTest : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ValidReplyTest, Decodes) {
    EXPECT_EQ(parseResponse(GetParam().message), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
        Replies, ValidReplyTest,
        ::testing::Values(ValidCase{"version", reply({0x01, 0x02, 0x01, 0x23}),
                                    FirmwareVersionResponse{0x0123}},
                          ValidCase{"versionHighestBytes", reply({0x01, 0x02, 0x7F, 0x7F}),
                                    FirmwareVersionResponse{0x7F7F}},
                          ValidCase{"bootModeOk", reply({0x3F, 0x01, 0x00}), BootModeResponse{true}},
                          ValidCase{"bootModeFailed", reply({0x3F, 0x01, 0x01}), BootModeResponse{false}},
                          ValidCase{"blockOk", reply({0x04, 0x01, 0x00}), FlashBlockResponse{true}},
                          ValidCase{"blockRefused", reply({0x04, 0x01, 0x05}), FlashBlockResponse{false}},
                          ValidCase{"checksumWithBothTopBits", reply({0x05, 0x03, 0x03, 0x12, 0x34}),
                                    ChecksumResponse{0xB492}},
                          ValidCase{"checksumWithoutTopBits", reply({0x05, 0x03, 0x00, 0x12, 0x34}),
                                    ChecksumResponse{0x3412}},
                          ValidCase{"checksumWithLowTopBit", reply({0x05, 0x03, 0x01, 0x7F, 0x00}),
                                    ChecksumResponse{0x00FF}}),
        [](const auto& info) { return info.param.name; });

struct InvalidCase {
    const char* name;
    Bytes message;
};

class InvalidReplyTest : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidReplyTest, Throws) {
    EXPECT_THROW(parseResponse(GetParam().message), InvalidResponseSysex);
}

Bytes withoutStartInChecksum() {
    Bytes message = reply({0x01, 0x02, 0x01, 0x23});
    message.back() = (message.back() - 0xF0) & 0x7F;
    return message;
}

// A boot-mode reply with one header byte changed and a right checksum.
Bytes withHeaderByte(size_t index, uint8_t value) {
    Bytes message{MANUFACTURER_ID[0], MANUFACTURER_ID[1], MANUFACTURER_ID[2], 0x35, 0x3F, 0x01, 0x00};
    message[index] = value;
    message.push_back(ht32::testing::checksumFrom(0xF0, message));
    return message;
}

INSTANTIATE_TEST_SUITE_P(
        Replies, InvalidReplyTest,
        ::testing::Values(
                InvalidCase{"empty", {}},
                InvalidCase{"headerOnly", {MANUFACTURER_ID[0], MANUFACTURER_ID[1], MANUFACTURER_ID[2], 0x35}},
                InvalidCase{"otherManufacturer", withHeaderByte(0, MANUFACTURER_ID[0] ^ 0x01)},
                InvalidCase{"otherManufacturerLastByte", withHeaderByte(2, MANUFACTURER_ID[2] ^ 0x01)},
                InvalidCase{"otherProtocolByte", withHeaderByte(3, 0x36)},
                InvalidCase{"checksumOffByOne", withChecksum(reply({0x3F, 0x01, 0x00}),
                                                             (reply({0x3F, 0x01, 0x00}).back() + 1) & 0x7F)},
                InvalidCase{"checksumWithoutTheStartByte", withoutStartInChecksum()},
                InvalidCase{"versionOneByteTooMany", withExtraByte({0x01, 0x02, 0x01, 0x23})},
                InvalidCase{"bootModeOneByteTooMany", withExtraByte({0x3F, 0x01, 0x00})},
                InvalidCase{"blockOneByteTooMany", withExtraByte({0x04, 0x01, 0x00})},
                InvalidCase{"checksumOneByteTooMany", withExtraByte({0x05, 0x03, 0x03, 0x12, 0x34})},
                InvalidCase{"versionOneByteShort", reply({0x01, 0x02, 0x01})},
                InvalidCase{"versionWrongSize", reply({0x01, 0x03, 0x01, 0x23})},
                InvalidCase{"bootModeWrongSize", reply({0x3F, 0x02, 0x00})},
                InvalidCase{"blockWrongSize", reply({0x04, 0x00, 0x00})},
                InvalidCase{"checksumWrongSize", reply({0x05, 0x02, 0x03, 0x12, 0x34})},
                InvalidCase{"commandOutsideTheTable", reply({0x02, 0x01, 0x00})},
                InvalidCase{"commandWithTopBit", reply({0x81, 0x02, 0x01, 0x23})}),
        [](const auto& info) { return info.param.name; });

}  // namespace
