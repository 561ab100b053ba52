#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/core/MemoryInputStream.h"
#include "base/core/StdInputStream.h"
#include "base/core/tests/StreamTestSupport.h"

namespace base::core {
namespace {

using testing::bytesOf;
using testing::failureOf;

struct DoubleArrayCase {
    EndianMode streamMode;
    const char* bytes;
    std::vector<double> values;
};

class ReadDoubleArrayTest : public ::testing::TestWithParam<DoubleArrayCase> {};

TEST_P(ReadDoubleArrayTest, ReadsCountThenValues) {
    const std::string bytes = bytesOf(GetParam().bytes);
    MemoryInputStream in(bytes.data(), bytes.size(), GetParam().streamMode);
    std::vector<double> values{9.0, 9.0, 9.0};
    in.readDoubleArray(values);
    EXPECT_EQ(values, GetParam().values);
    EXPECT_EQ(in.getPosition(), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(
        InputStream, ReadDoubleArrayTest,
        ::testing::Values(DoubleArrayCase{ENDIAN_BIG,
                                          "00 00 00 02 3F F0 00 00 00 00 00 00 C0 04 00 00 00 00 00 00",
                                          {1.0, -2.5}},
                          DoubleArrayCase{ENDIAN_LITTLE, "01 00 00 00 00 00 00 00 00 00 F0 3F", {1.0}},
                          DoubleArrayCase{ENDIAN_BIG, "00 00 00 00", {}}));

TEST(ReadDoubleArrayFaultTest, NegativeCountIsAnError) {
    const std::string bytes = bytesOf("FF FF FF FF 3F F0 00 00 00 00 00 00");
    MemoryInputStream in(bytes.data(), bytes.size());
    std::vector<double> values;
    EXPECT_EQ(failureOf([&] { in.readDoubleArray(values); }), "Invalid length of double array: -1");
}

// A corrupt count must not reserve gigabytes before the data is known to be there.
TEST(ReadDoubleArrayFaultTest, CountBeyondTheDataOfAMemoryStreamReservesNothing) {
    const std::string bytes = bytesOf("7F FF FF FF 3F F0 00 00 00 00 00 00");
    MemoryInputStream in(bytes.data(), bytes.size());
    std::vector<double> values;
    EXPECT_EQ(failureOf([&] { in.readDoubleArray(values); }), "EOSException");
    EXPECT_EQ(values.capacity(), 0u);
}

TEST(ReadDoubleArrayFaultTest, HugeCountOnAStreamOfUnknownLengthEndsInEOS) {
    StdInputStream in(new std::istringstream(bytesOf("7F FF FF FF 3F F0 00 00 00 00 00 00")), true);
    std::vector<double> values;
    EXPECT_EQ(failureOf([&] { in.readDoubleArray(values); }), "EOSException");
    EXPECT_LT(values.capacity(), 1u << 16);
}

TEST(ReadDoubleArrayFaultTest, ArrayOnAStreamOfUnknownLengthGrowsWhileReading) {
    StdInputStream in(
            new std::istringstream(bytesOf("00 00 00 02 3F F0 00 00 00 00 00 00 C0 04 00 00 00 00 00 00")),
            true);
    std::vector<double> values;
    in.readDoubleArray(values);
    EXPECT_EQ(values, (std::vector<double>{1.0, -2.5}));
}

}  // namespace
}  // namespace base::core
