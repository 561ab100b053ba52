// The requests of the firmware-update protocol, byte for byte.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tools/audio-interface-control-panel/app/Ht32Requests.h"
#include "tools/audio-interface-control-panel/app/tests/Ht32Messages.h"

using namespace ht32;
using ht32::testing::Bytes;
using ht32::testing::request;

namespace {

struct ChecksumCase {
    const char* name;
    Bytes bytes;
    uint8_t checksum;
};

class ChecksumTest : public ::testing::TestWithParam<ChecksumCase> {};

TEST_P(ChecksumTest, IsTheSumMaskedTo7Bits) {
    EXPECT_EQ(checksumOf(GetParam().bytes), GetParam().checksum);
}

INSTANTIATE_TEST_SUITE_P(Sums, ChecksumTest,
                         ::testing::Values(ChecksumCase{"none", {}, 0x00},
                                           ChecksumCase{"below128", {0x10, 0x20, 0x30}, 0x60},
                                           ChecksumCase{"bit7Dropped", {0xF0, 0x11}, 0x01},
                                           ChecksumCase{"carryPast8BitsDropped", {0xFF, 0xFF, 0x03}, 0x01},
                                           ChecksumCase{"all7Bits", {0x40, 0x3F}, 0x7F}),
                         [](const auto& info) { return info.param.name; });

struct PackCase {
    const char* name;
    Bytes group;
    Bytes packed;
};

class PackTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackTest, TopBitsFirstThenTheLowBits) {
    Bytes packed;
    appendPacked(packed, GetParam().group);
    EXPECT_EQ(packed, GetParam().packed);
}

INSTANTIATE_TEST_SUITE_P(
        Groups, PackTest,
        ::testing::Values(PackCase{"noTopBits", {0x12, 0x34, 0x56, 0x78}, {0x00, 0x12, 0x34, 0x56, 0x78}},
                          PackCase{"mixed", {0xFF, 0x00, 0x80, 0x7F}, {0x05, 0x7F, 0x00, 0x00, 0x7F}},
                          PackCase{"allTopBits", {0x80, 0x81, 0xC0, 0xFF}, {0x0F, 0x00, 0x01, 0x40, 0x7F}},
                          PackCase{"twoBytes", {0x92, 0xB4}, {0x03, 0x12, 0x34}}),
        [](const auto& info) { return info.param.name; });

struct RequestCase {
    const char* name;
    Bytes message;
    Bytes expected;
};

class RequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestTest, Bytes) {
    EXPECT_EQ(GetParam().message, GetParam().expected);
}

const uint8_t ENABLE[] = {0x01};
const uint8_t DISABLE[] = {0x00};

INSTANTIATE_TEST_SUITE_P(
        Requests, RequestTest,
        ::testing::Values(RequestCase{"firmwareVersion", getCommandSysEx(CommandId::GetFirmwareVersion, {}),
                                      request({0x01, 0x00})},
                          RequestCase{"enableBootMode", getCommandSysEx(CommandId::SetBootMode, ENABLE),
                                      request({0x3F, 0x01, 0x01})},
                          RequestCase{"disableBootMode", getCommandSysEx(CommandId::SetBootMode, DISABLE),
                                      request({0x3F, 0x01, 0x00})},
                          RequestCase{"checksumOf300Bytes", getChecksumSysEx(300),
                                      request({0x05, 0x05, 0x00, 0x2C, 0x01, 0x00, 0x00})},
                          RequestCase{"checksumOf200Bytes", getChecksumSysEx(200),
                                      request({0x05, 0x05, 0x01, 0x48, 0x00, 0x00, 0x00})},
                          RequestCase{"checksumOfLengthWithEveryTopBit", getChecksumSysEx(0x80FF8081),
                                      request({0x05, 0x05, 0x0F, 0x01, 0x00, 0x7F, 0x00})},
                          RequestCase{"checksumOfEmptyImage", getChecksumSysEx(0),
                                      request({0x05, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00})}),
        [](const auto& info) { return info.param.name; });

TEST(RequestLengthTest, VersionIs9BootModeIs10ChecksumIs14Bytes) {
    EXPECT_EQ(getCommandSysEx(CommandId::GetFirmwareVersion, {}).size(), 9u);
    EXPECT_EQ(getCommandSysEx(CommandId::SetBootMode, ENABLE).size(), 10u);
    EXPECT_EQ(getChecksumSysEx(1).size(), 14u);
}

struct BlockCase {
    const char* name;
    unsigned block;
    uint8_t low;
    uint8_t high;
};

class BlockNumberTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockNumberTest, TravelsIn7BitHalvesLowFirst) {
    const std::array<uint8_t, BLOCK_SIZE> data{};
    const Bytes message = getFlashBlockSysEx(GetParam().block, data);
    ASSERT_EQ(message.size(), 51u);
    EXPECT_EQ(message[6], GetParam().low);
    EXPECT_EQ(message[7], GetParam().high);
}

INSTANTIATE_TEST_SUITE_P(Numbers, BlockNumberTest,
                         ::testing::Values(BlockCase{"first", 0, 0x00, 0x00},
                                           BlockCase{"last7Bit", 127, 0x7F, 0x00},
                                           BlockCase{"first14Bit", 128, 0x00, 0x01},
                                           BlockCase{"block200", 200, 0x48, 0x01},
                                           BlockCase{"highest", 16383, 0x7F, 0x7F}),
                         [](const auto& info) { return info.param.name; });

TEST(BlockMessageTest, Is51BytesWithTheDataPackedInEightGroups) {
    std::array<uint8_t, BLOCK_SIZE> data;
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<uint8_t>(i);
    }
    data[0] = 0xFF;
    data[2] = 0x80;
    data[31] = 0xE0;
    const Bytes body = {
            0x04, 0x05, 0x00, 0x20,                                      //
            0x05, 0x7F, 0x01, 0x00, 0x03, 0x00, 0x04, 0x05, 0x06, 0x07,  //
            0x00, 0x08, 0x09, 0x0A, 0x0B, 0x00, 0x0C, 0x0D, 0x0E, 0x0F,  //
            0x00, 0x10, 0x11, 0x12, 0x13, 0x00, 0x14, 0x15, 0x16, 0x17,  //
            0x00, 0x18, 0x19, 0x1A, 0x1B, 0x08, 0x1C, 0x1D, 0x1E, 0x60,  //
    };
    const Bytes message = getFlashBlockSysEx(5, data);
    EXPECT_EQ(message, request(body));
    EXPECT_EQ(message.size(), 51u);
}

}  // namespace
