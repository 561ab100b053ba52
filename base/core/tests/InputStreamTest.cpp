#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "base/core/MemoryInputStream.h"
#include "base/core/tests/StreamTestSupport.h"

namespace base::core {
namespace {

using testing::bytesOf;
using testing::failureOf;

// Integers compare as long long, floats and doubles as double.
using Value = std::variant<long long, double>;

struct TypedReadCase {
    const char* name;
    EndianMode streamMode;
    const char* bytes;
    std::function<Value(InputStream&)> read;
    Value expected;
};

class TypedReadTest : public ::testing::TestWithParam<TypedReadCase> {};

TEST_P(TypedReadTest, ReadsExactBytes) {
    const std::string bytes = bytesOf(GetParam().bytes);
    MemoryInputStream in(bytes.data(), bytes.size(), GetParam().streamMode);
    EXPECT_EQ(GetParam().read(in), GetParam().expected);
    EXPECT_EQ(in.getPosition(), bytes.size());
}

const auto MODE_7 = static_cast<EndianMode>(7);

const TypedReadCase TYPED_READS[] = {
        {"Int16BE", ENDIAN_LITTLE, "FF FE", [](InputStream& in) -> Value { return in.readInt16BE(); }, -2LL},
        {"Int16LE", ENDIAN_BIG, "FE FF", [](InputStream& in) -> Value { return in.readInt16LE(); }, -2LL},
        {"Int16Native", ENDIAN_BIG, "02 01", [](InputStream& in) -> Value { return in.readInt16Native(); },
         0x0102LL},
        {"Int16OnBigEndianStream", ENDIAN_BIG, "80 01",
         [](InputStream& in) -> Value { return in.readInt16(); }, -32767LL},
        {"Int16OnLittleEndianStream", ENDIAN_LITTLE, "01 80",
         [](InputStream& in) -> Value { return in.readInt16(); }, -32767LL},
        {"Int16Mode7IsLittle", ENDIAN_BIG, "02 01",
         [](InputStream& in) -> Value { return in.readInt16(MODE_7); }, 0x0102LL},
        {"Int32OnBigEndianStream", ENDIAN_BIG, "01 02 03 04",
         [](InputStream& in) -> Value { return in.readInt32(); }, 0x01020304LL},
        {"Int32OnLittleEndianStream", ENDIAN_LITTLE, "04 03 02 01",
         [](InputStream& in) -> Value { return in.readInt32(); }, 0x01020304LL},
        {"Int32BigOnLittleStream", ENDIAN_LITTLE, "01 02 03 04",
         [](InputStream& in) -> Value { return in.readInt32(ENDIAN_BIG); }, 0x01020304LL},
        {"Int32Mode7IsLittle", ENDIAN_BIG, "04 03 02 01",
         [](InputStream& in) -> Value { return in.readInt32(MODE_7); }, 0x01020304LL},
        {"Int32BE", ENDIAN_LITTLE, "80 00 00 00", [](InputStream& in) -> Value { return in.readInt32BE(); },
         static_cast<long long>(INT_MIN)},
        {"Int32LE", ENDIAN_BIG, "FE FF FF FF", [](InputStream& in) -> Value { return in.readInt32LE(); },
         -2LL},
        {"Int32Native", ENDIAN_BIG, "04 03 02 01",
         [](InputStream& in) -> Value { return in.readInt32Native(); }, 0x01020304LL},
        {"Int64BE", ENDIAN_LITTLE, "01 02 03 04 05 06 07 08",
         [](InputStream& in) -> Value { return in.readInt64BE(); }, 0x0102030405060708LL},
        {"Int64LE", ENDIAN_BIG, "08 07 06 05 04 03 02 01",
         [](InputStream& in) -> Value { return in.readInt64LE(); }, 0x0102030405060708LL},
        {"Int64Native", ENDIAN_BIG, "FE FF FF FF FF FF FF FF",
         [](InputStream& in) -> Value { return in.readInt64Native(); }, -2LL},
        {"Int64OnLittleEndianStream", ENDIAN_LITTLE, "01 00 00 00 00 00 00 00",
         [](InputStream& in) -> Value { return in.readInt64(); }, 1LL},
        {"Int64BigOnLittleStream", ENDIAN_LITTLE, "00 00 00 00 00 00 00 01",
         [](InputStream& in) -> Value { return in.readInt64(ENDIAN_BIG); }, 1LL},
        {"Int64Mode7IsLittle", ENDIAN_BIG, "01 00 00 00 00 00 00 00",
         [](InputStream& in) -> Value { return in.readInt64(MODE_7); }, 1LL},
        {"FloatBE", ENDIAN_LITTLE, "3F 80 00 00", [](InputStream& in) -> Value { return in.readFloatBE(); },
         1.0},
        {"FloatLE", ENDIAN_BIG, "00 00 80 3F", [](InputStream& in) -> Value { return in.readFloatLE(); },
         1.0},
        {"FloatNative", ENDIAN_BIG, "00 00 00 C0",
         [](InputStream& in) -> Value { return in.readFloatNative(); }, -2.0},
        {"FloatOnLittleEndianStream", ENDIAN_LITTLE, "00 00 00 3F",
         [](InputStream& in) -> Value { return in.readFloat(); }, 0.5},
        {"FloatMode7IsLittle", ENDIAN_BIG, "00 00 00 3F",
         [](InputStream& in) -> Value { return in.readFloat(MODE_7); }, 0.5},
        {"DoubleBE", ENDIAN_LITTLE, "C0 04 00 00 00 00 00 00",
         [](InputStream& in) -> Value { return in.readDoubleBE(); }, -2.5},
        {"DoubleLE", ENDIAN_BIG, "00 00 00 00 00 00 F0 3F",
         [](InputStream& in) -> Value { return in.readDoubleLE(); }, 1.0},
        {"DoubleNative", ENDIAN_BIG, "00 00 00 00 00 00 04 C0",
         [](InputStream& in) -> Value { return in.readDoubleNative(); }, -2.5},
        {"DoubleOnBigEndianStream", ENDIAN_BIG, "3F F0 00 00 00 00 00 00",
         [](InputStream& in) -> Value { return in.readDouble(); }, 1.0},
        {"DoubleLittleOnBigStream", ENDIAN_BIG, "00 00 00 00 00 00 F0 3F",
         [](InputStream& in) -> Value { return in.readDouble(ENDIAN_LITTLE); }, 1.0},
};

INSTANTIATE_TEST_SUITE_P(InputStream, TypedReadTest, ::testing::ValuesIn(TYPED_READS),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoolCase {
    const char* bytes;
    std::string outcome;
};

class ReadBoolTest : public ::testing::TestWithParam<BoolCase> {};

TEST_P(ReadBoolTest, AcceptsOnlyZeroAndOne) {
    const std::string bytes = bytesOf(GetParam().bytes);
    MemoryInputStream in(bytes.data(), bytes.size());
    std::string value;
    const std::string failure = failureOf([&] { value = in.readBool() ? "true" : "false"; });
    EXPECT_EQ(failure == "no exception" ? value : failure, GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(InputStream, ReadBoolTest,
                         ::testing::Values(BoolCase{"00", "false"}, BoolCase{"01", "true"},
                                           BoolCase{"02", "Unexpected value for bool"},
                                           BoolCase{"FF", "Unexpected value for bool"},
                                           BoolCase{"", "EOSException"}));

struct LineCase {
    std::string bytes;
    std::vector<std::string> lines;
};

class ReadLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadLineTest, SplitsAtLineFeeds) {
    const std::string& bytes = GetParam().bytes;
    MemoryInputStream in(bytes.data(), bytes.size());
    for (const std::string& line : GetParam().lines) {
        EXPECT_EQ(in.readLine().getStdString(), line);
    }
    EXPECT_EQ(in.getPosition(), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(InputStream, ReadLineTest,
                         ::testing::Values(LineCase{"ab\r\n", {"ab\r"}}, LineCase{"one\ntwo", {"one", "two"}},
                                           LineCase{"\n\nx\n", {"", "", "x"}},
                                           LineCase{"h\xC3\xA9\n", {"h\xC3\xA9"}}));

TEST(InputStreamTest, ReadLineInAnotherEncoding) {
    const std::string bytes = bytesOf("00 61 00 0A 00 62");
    MemoryInputStream in(bytes.data(), bytes.size());
    EXPECT_EQ(in.readLine(&gUTF16BE).getStdString(), "a");
    EXPECT_EQ(in.readLine(&gUTF16BE).getStdString(), "b");
}

}  // namespace
}  // namespace base::core
