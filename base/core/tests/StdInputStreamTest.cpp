#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "base/core/StdInputStream.h"
#include "base/core/tests/StreamTestSupport.h"

namespace base::core {
namespace {

using testing::bytesOf;
using testing::failureOf;

TEST(StdInputStreamTest, ReadsValuesInTheStreamsByteOrder) {
    StdInputStream in(new std::istringstream(bytesOf("03 00 00 00 61 62 63 02 01 6F 6B 0D 0A 01")), true,
                      nullptr, ENDIAN_LITTLE);
    EXPECT_EQ(in.readBinaryString().getStdString(), "abc");
    EXPECT_EQ(in.readInt16(), 0x0102);
    EXPECT_EQ(in.readLine().getStdString(), "ok\r");
    EXPECT_TRUE(in.readBool());
    EXPECT_EQ(failureOf([&] { in.readByte(); }), "EOSException");
}

TEST(StdInputStreamTest, ReadBytesGivesWhatThereIsThenZero) {
    StdInputStream in(new std::istringstream("abc"), true);
    unsigned char bytes[8];
    EXPECT_EQ(in.readBytes(bytes, sizeof(bytes)), 3u);
    EXPECT_EQ(in.readBytes(bytes, sizeof(bytes)), 0u);
}

TEST(StdInputStreamTest, ValueCutShortByTheEnd) {
    StdInputStream in(new std::istringstream(bytesOf("01 02 03")), true);
    EXPECT_EQ(failureOf([&] { in.readInt32(); }), "EOSException");
}

TEST(StdInputStreamTest, SkipsInPiecesThroughTheData) {
    std::string data(3000, '\0');
    data[2500] = 'x';
    StdInputStream in(new std::istringstream(data), true);
    in.skipBytes(2500);
    EXPECT_EQ(in.readByte(), 'x');
    EXPECT_EQ(failureOf([&] { in.skipBytes(500); }), "EOSException");
}

TEST(StdInputStreamTest, PositionLengthAndSeekAreNotSupported) {
    StdInputStream in(new std::istringstream("abc"), true);
    EXPECT_FALSE(in.supportsPosition());
    EXPECT_FALSE(in.supportsLength());
    EXPECT_FALSE(in.supportsSeek());
    EXPECT_EQ(failureOf([&] { in.getPosition(); }), "Position is not supported");
    EXPECT_EQ(failureOf([&] { in.getLength(); }), "Length is not supported");
    EXPECT_EQ(failureOf([&] { in.seek(0); }), "Seeking is not supported");
}

// A device that fails every read.
class BrokenBuffer : public std::streambuf {
protected:
    int_type underflow() override { throw std::runtime_error("device gone"); }
};

TEST(StdInputStreamTest, FailingStreamIsAnError) {
    BrokenBuffer device;
    std::istream stream(&device);
    StdInputStream in(&stream, false);
    EXPECT_EQ(failureOf([&] { in.readByte(); }), "Error reading from stream");
}

}  // namespace
}  // namespace base::core
