#include <gtest/gtest.h>

#include <climits>

#include "base/core/MemoryInputStream.h"
#include "base/core/tests/StreamTestSupport.h"

namespace base::core {
namespace {

using testing::failureOf;

class MemoryInputStreamTest : public ::testing::Test {
protected:
    const unsigned char data[4] = {1, 2, 3, 4};
    MemoryInputStream in{data, sizeof(data)};
};

TEST_F(MemoryInputStreamTest, ValueCutShortByTheEndIsConsumed) {
    EXPECT_EQ(in.getLength(), 4u);
    EXPECT_EQ(failureOf([&] { in.readInt64(); }), "EOSException");
    EXPECT_EQ(in.getPosition(), 4u);
    EXPECT_EQ(failureOf([&] { in.readByte(); }), "EOSException");
}

TEST_F(MemoryInputStreamTest, ReadBytesCopiesWhatRemains) {
    unsigned char bytes[8] = {};
    in.skipBytes(1);
    EXPECT_EQ(in.readBytes(bytes, sizeof(bytes)), 3u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[2], 4);
    EXPECT_EQ(in.readBytes(bytes, sizeof(bytes)), 0u);
}

// What is left is told by the length and the position (and remaining());
// numBytesAvailable keeps the answer of every stream of the library, 0.
TEST_F(MemoryInputStreamTest, NumBytesAvailableIsZero) {
    EXPECT_EQ(in.numBytesAvailable(), 0u);
    EXPECT_EQ(in.remaining(), 4u);
}

TEST_F(MemoryInputStreamTest, SeekUpToTheEnd) {
    in.seek(4);
    EXPECT_EQ(in.getPosition(), 4u);
    in.seek(1);
    EXPECT_EQ(in.readInt16BE(), 0x0203);
    EXPECT_EQ(failureOf([&] { in.seek(5); }), "Cannot seek beyond end of memory region");
    EXPECT_EQ(in.getPosition(), 3u);
}

TEST_F(MemoryInputStreamTest, SkipBeyondTheEndLeavesThePosition) {
    EXPECT_EQ(failureOf([&] { in.skipBytes(5); }), "Cannot skip beyond end of memory region");
    EXPECT_EQ(in.getPosition(), 0u);
    in.skipBytes(3);
    EXPECT_EQ(in.readByte(), 4);
}

// position + n wraps around for a huge n; the skip must not move backwards.
TEST_F(MemoryInputStreamTest, HugeSkipDoesNotWrap) {
    in.readByte();
    EXPECT_EQ(failureOf([&] { in.skipBytes(ULONG_MAX); }), "Cannot skip beyond end of memory region");
    EXPECT_EQ(in.getPosition(), 1u);
}

// A caller with nothing to read may hand over no memory at all.
TEST(MemoryInputStreamOverNothingTest, ReadsNothing) {
    MemoryInputStream in(nullptr, 0);
    unsigned char bytes[4];
    EXPECT_EQ(in.readBytes(bytes, sizeof(bytes)), 0u);
    EXPECT_EQ(failureOf([&] { in.readReqBytes(bytes, 0); }), "no exception");
    EXPECT_EQ(failureOf([&] { in.readInt32(); }), "EOSException");
    EXPECT_EQ(in.readLine().getStdString(), "");
}

}  // namespace
}  // namespace base::core
