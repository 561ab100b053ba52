#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "base/core/MemoryInputStream.h"
#include "base/core/MemoryOutputStream.h"
#include "base/core/StdInputStream.h"
#include "base/core/tests/FailingAllocation.h"
#include "base/core/tests/StreamTestSupport.h"

namespace base::core {
namespace {

using testing::bytesOf;
using testing::failureOf;
using testing::hexOf;

struct WriteCase {
    const char* name;
    EndianMode streamMode;
    const char* utf8;
    const char* bytes;
};

class WriteBinaryStringTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteBinaryStringTest, WritesHeaderAndContent) {
    std::string bytes;
    StdStringOutputStream out(&bytes, nullptr, GetParam().streamMode);
    out.writeBinaryString(String(GetParam().utf8));
    EXPECT_EQ(hexOf(bytes), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
        BinaryString, WriteBinaryStringTest,
        ::testing::Values(WriteCase{"AsciiLittle", ENDIAN_LITTLE, "abc", "03 00 00 00 61 62 63"},
                          WriteCase{"AsciiBig", ENDIAN_BIG, "abc", "00 00 00 03 61 62 63"},
                          WriteCase{"Code127IsAscii", ENDIAN_BIG, "\x7F", "00 00 00 01 7F"},
                          WriteCase{"Code128IsUTF16", ENDIAN_BIG, "\xC2\x80", "80 00 00 01 00 80"},
                          WriteCase{"UTF16Little", ENDIAN_LITTLE, "\xC3\xA9", "01 00 00 80 00 E9"},
                          WriteCase{"UTF16Big", ENDIAN_BIG, "\xC3\xA9", "80 00 00 01 00 E9"},
                          WriteCase{"MixedBig", ENDIAN_BIG, "a\xE2\x82\xAC", "80 00 00 02 00 61 20 AC"},
                          WriteCase{"SurrogatePairLittle", ENDIAN_LITTLE, "\xF0\x9F\x98\x80",
                                    "02 00 00 80 D8 3D DE 00"},
                          WriteCase{"SurrogatePairBig", ENDIAN_BIG, "\xF0\x9F\x98\x80",
                                    "80 00 00 02 D8 3D DE 00"},
                          WriteCase{"EmptyLittle", ENDIAN_LITTLE, "", "00 00 00 00"}),
        [](const auto& info) { return std::string(info.param.name); });

struct ReadCase {
    const char* name;
    EndianMode streamMode;
    const char* bytes;
    const char32_t* text;
};

class ReadBinaryStringTest : public ::testing::TestWithParam<ReadCase> {};

// Every row is followed by the byte 5A, which must be the next one read.
TEST_P(ReadBinaryStringTest, ReadsAndConsumesTheWholeContent) {
    const std::string bytes = bytesOf(GetParam().bytes + std::string(" 5A"));
    MemoryInputStream in(bytes.data(), bytes.size(), GetParam().streamMode);
    const String text = in.readBinaryString();
    EXPECT_EQ(std::u32string(text.begin(), text.end()), GetParam().text);
    EXPECT_EQ(in.readByte(), 0x5A);
}

INSTANTIATE_TEST_SUITE_P(
        BinaryString, ReadBinaryStringTest,
        ::testing::Values(ReadCase{"AsciiBig", ENDIAN_BIG, "00 00 00 03 61 62 63", U"abc"},
                          ReadCase{"AsciiLittle", ENDIAN_LITTLE, "03 00 00 00 61 62 63", U"abc"},
                          ReadCase{"UTF16Little", ENDIAN_LITTLE, "01 00 00 80 00 E9", U"\xE9"},
                          ReadCase{"UTF16Big", ENDIAN_BIG, "80 00 00 01 00 E9", U"\xE9"},
                          ReadCase{"SurrogatePairLittle", ENDIAN_LITTLE, "02 00 00 80 D8 3D DE 00",
                                   U"\x1F600"},
                          ReadCase{"UnpairedSurrogate", ENDIAN_BIG, "80 00 00 02 D8 00 00 41", U"\xD800\x41"},
                          ReadCase{"EmptyAscii", ENDIAN_BIG, "00 00 00 00", U""},
                          ReadCase{"EmptyUTF16Little", ENDIAN_LITTLE, "00 00 00 80", U""},
                          ReadCase{"AsciiEndsAtZero", ENDIAN_LITTLE, "03 00 00 00 61 00 62", U"a"},
                          ReadCase{"UTF16EndsAtZero", ENDIAN_BIG, "80 00 00 03 00 61 00 00 00 62", U"a"}),
        [](const auto& info) { return std::string(info.param.name); });

struct MalformedCase {
    const char* name;
    EndianMode streamMode;
    const char* bytes;
    const char* failure;
};

class MalformedBinaryStringTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedBinaryStringTest, Throws) {
    const std::string bytes = bytesOf(GetParam().bytes);
    MemoryInputStream in(bytes.data(), bytes.size(), GetParam().streamMode);
    EXPECT_EQ(failureOf([&] { in.readBinaryString(); }), GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(
        BinaryString, MalformedBinaryStringTest,
        ::testing::Values(
                MalformedCase{"NonAsciiByte", ENDIAN_BIG, "00 00 00 02 61 C3", "Invalid ASCII byte: C3"},
                MalformedCase{"TruncatedAscii", ENDIAN_BIG, "00 00 00 05 61 62 63", "EOSException"},
                MalformedCase{"TruncatedUTF16", ENDIAN_LITTLE, "02 00 00 80 00 61 00", "EOSException"},
                MalformedCase{"TruncatedHeader", ENDIAN_BIG, "00 00 03", "EOSException"}),
        [](const auto& info) { return std::string(info.param.name); });

// More than 0x3FFFFFFF UTF-16 units is more than 0x7FFFFFFF bytes: an error of
// the data, not the end of it, whether or not the stream knows its length.
TEST(BinaryStringFaultTest, ContentAboveTheLimitIsRejected) {
    const std::pair<const char*, const char*> cases[] = {
            {"C0 00 00 00", "Binary string of 2147483648 bytes exceeds the limit of 2147483647 bytes"},
            {"FF FF FF FF", "Binary string of 4294967294 bytes exceeds the limit of 2147483647 bytes"}};
    for (const auto& [header, failure] : cases) {
        const std::string bytes = bytesOf(header + std::string(" 00 61"));
        MemoryInputStream memory(bytes.data(), bytes.size());
        StdInputStream standard(new std::istringstream(bytes), true);
        for (InputStream* in : {static_cast<InputStream*>(&memory), static_cast<InputStream*>(&standard)}) {
            EXPECT_EQ(failureOf([&] { in->readBinaryString(); }), failure) << header;
        }
    }
}

// A content of 1024 bytes or more is read into a heap buffer; a heap without
// room for it is an IOException, not a crash or a partial string.
TEST(BinaryStringFaultTest, NoMemoryForTheContentIsAnIOException) {
    const std::string bytes = bytesOf("00 00 04 00") + std::string(1024, 'a');
    MemoryInputStream in(bytes.data(), bytes.size());
    failNextAllocationOnThisThread();
    EXPECT_EQ(failureOf([&] { in.readBinaryString(); }),
              "Could not allocate 1024 bytes for reading a string");
}

// The largest allowed content, promised by a header in front of three bytes:
// the stream knows they are missing, so nothing is allocated or read for them.
TEST(BinaryStringFaultTest, ContentBeyondWhatIsLeftFailsBeforeReading) {
    const std::string bytes = bytesOf("BF FF FF FF 00 61 00");
    MemoryInputStream in(bytes.data(), bytes.size());
    EXPECT_EQ(failureOf([&] { in.readBinaryString(); }), "EOSException");
    EXPECT_EQ(in.getPosition(), 4u);
}

class BinaryStringRoundTripTest : public ::testing::TestWithParam<std::tuple<std::string, EndianMode>> {};

TEST_P(BinaryStringRoundTripTest, ReadsBackWhatWasWritten) {
    const auto& [utf8, mode] = GetParam();
    std::string bytes;
    StdStringOutputStream out(&bytes, nullptr, mode);
    out.writeBinaryString(String(utf8.c_str()));
    MemoryInputStream in(bytes.data(), bytes.size(), mode);
    EXPECT_EQ(in.readBinaryString().getStdString(), utf8);
    EXPECT_EQ(in.getPosition(), bytes.size());
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(BinaryString, BinaryStringRoundTripTest,
                         ::testing::Combine(::testing::Values(std::string(), std::string("abc"),
                                                              std::string("\xC3\xA9t\xC3\xA9"),
                                                              std::string("\xE6\x97\xA5\xE6\x9C\xAC"),
                                                              std::string("a\xF0\x9F\x98\x80z"),
                                                              repeated("x", 1023), repeated("x", 1024),
                                                              repeated("\xC3\xA9", 600)),
                                            ::testing::Values(ENDIAN_BIG, ENDIAN_LITTLE)));

}  // namespace
}  // namespace base::core
