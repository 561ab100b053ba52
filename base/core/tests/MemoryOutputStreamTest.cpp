#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/core/MemoryOutputStream.h"
#include "base/core/tests/StreamTestSupport.h"

namespace base::core {
namespace {

using testing::hexOf;

TEST(MemoryOutputStreamTest, ByteWritesStopAtCapacity) {
    unsigned char region[3] = {};
    MemoryOutputStream out(region, sizeof(region));
    out.writeByte(1);
    out.writeByte(2);
    out.writeByte(3);
    try {
        out.writeByte(4);
        FAIL() << "a fourth byte was accepted";
    } catch (const IOException& e) {
        EXPECT_EQ(e.getMessage(), String("End of valid memory area reached"));
    }
    EXPECT_EQ(out.getPosition(), 3u);
    EXPECT_EQ(hexOf(std::string(region, region + 3)), "01 02 03");
}

TEST(MemoryOutputStreamTest, WriteThatDoesNotFitStoresNothing) {
    unsigned char region[3] = {};
    MemoryOutputStream out(region, sizeof(region));
    EXPECT_THROW(out.writeInt32(0x01020304), IOException);
    EXPECT_EQ(out.getPosition(), 0u);
    EXPECT_EQ(hexOf(std::string(region, region + 3)), "00 00 00");
}

TEST(MemoryOutputStreamTest, WriteFillingTheRegionExactly) {
    unsigned char region[4] = {};
    MemoryOutputStream out(region, sizeof(region), nullptr, ENDIAN_LITTLE);
    out.writeInt32(0x01020304);
    EXPECT_EQ(out.getPosition(), 4u);
    EXPECT_EQ(hexOf(std::string(region, region + 4)), "04 03 02 01");
    EXPECT_THROW(out.writeByte(5), IOException);
}

// position + n wraps around for a huge n; the write must still be refused.
TEST(MemoryOutputStreamTest, HugeWriteDoesNotWrap) {
    unsigned char region[4] = {};
    MemoryOutputStream out(region, sizeof(region));
    out.writeInt16(0x0102);
    EXPECT_THROW(out.writeBytes(region, ULONG_MAX - 1), IOException);
    EXPECT_EQ(out.getPosition(), 2u);
}

}  // namespace
}  // namespace base::core
