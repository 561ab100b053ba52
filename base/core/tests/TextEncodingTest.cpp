#include "base/core/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/core/Exceptions.h"
#include "base/core/MemoryInputStream.h"
#include "base/core/MemoryOutputStream.h"
#include "base/core/tests/CodePoints.h"

namespace base::core {
namespace {

using namespace std::string_view_literals;

std::string encode(const TextEncoding& encoding, Char c) {
    std::string bytes;
    StdStringOutputStream out(&bytes);
    encoding.writeChar(c, &out);
    return bytes;
}

std::u32string decoded(const DecodedChars& chars) {
    return {chars.chars, chars.chars + chars.count};
}

struct EncodeCase {
    const TextEncoding* encoding;
    Char c;
    std::string_view bytes;
};

class WriteCharTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(WriteCharTest, WritesTheBytes) {
    EXPECT_EQ(encode(*GetParam().encoding, GetParam().c), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Ascii, WriteCharTest,
                         ::testing::Values(EncodeCase{&gASCII, 0, "\0"sv},
                                           EncodeCase{&gASCII, 0x7F, "\x7F"}));

INSTANTIATE_TEST_SUITE_P(Utf8, WriteCharTest,
                         ::testing::Values(EncodeCase{&gUTF8, 0, "\0"sv}, EncodeCase{&gUTF8, 0x7F, "\x7F"},
                                           EncodeCase{&gUTF8, 0x80, "\xC2\x80"},
                                           EncodeCase{&gUTF8, 0x7FF, "\xDF\xBF"},
                                           EncodeCase{&gUTF8, 0x800, "\xE0\xA0\x80"},
                                           EncodeCase{&gUTF8, 0xD800, "\xED\xA0\x80"},
                                           EncodeCase{&gUTF8, 0xFFFF, "\xEF\xBF\xBF"},
                                           EncodeCase{&gUTF8, 0x10000, "\xF0\x90\x80\x80"},
                                           EncodeCase{&gUTF8, 0x10FFFF, "\xF4\x8F\xBF\xBF"},
                                           EncodeCase{&gUTF8, 0x110000, ""}));

INSTANTIATE_TEST_SUITE_P(Utf16, WriteCharTest,
                         ::testing::Values(EncodeCase{&gUTF16BE, 0x41, "\0A"sv},
                                           EncodeCase{&gUTF16LE, 0x41, "A\0"sv},
                                           EncodeCase{&gUTF16BE, 0xFFFE, "\xFF\xFE"},
                                           EncodeCase{&gUTF16BE, 0x1F600, "\xD8\x3D\xDE\x00"sv},
                                           EncodeCase{&gUTF16LE, 0x1F600, "\x3D\xD8\x00\xDE"sv},
                                           EncodeCase{&gUTF16BE, 0x10000, "\xD8\x00\xDC\x00"sv},
                                           EncodeCase{&gUTF16BE, 0x10FFFF, "\xDB\xFF\xDF\xFF"}));

TEST(TextEncodingTest, AsciiCannotWriteCodePointsFrom128) {
    for (Char c : {Char{0x80}, Char{0xE9}}) {
        std::string bytes;
        StdStringOutputStream out(&bytes);
        try {
            gASCII.writeChar(c, &out);
            ADD_FAILURE() << "written";
        } catch (const TextEncodingException& e) {
            EXPECT_EQ(codePoints(e.getMessage()),
                      U"Character '" + std::u32string(1, c) + U"' cannot be encoded in ASCII format");
        }
        EXPECT_EQ(bytes, "");
    }
}

TEST(TextEncodingTest, WriteStringTranscodesUtf8Text) {
    std::string bytes;
    StdStringOutputStream out(&bytes);
    gUTF16BE.writeString("a\xC3\xA9\xF0\x9F\x98\x80", &out);
    EXPECT_EQ(bytes, "\0a\0\xE9\xD8\x3D\xDE\x00"sv);
}

struct DecodeCase {
    const TextEncoding* encoding;
    std::string_view bytes;
    std::u32string_view chars;
    unsigned long consumed;
};

class DecodeCharsTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeCharsTest, ReadsOneCharacter) {
    const DecodeCase& row = GetParam();
    MemoryInputStream in(row.bytes.data(), row.bytes.size());
    EXPECT_EQ(decoded(row.encoding->decodeChars(&in)), row.chars);
    EXPECT_EQ(in.getPosition(), row.consumed);
}

INSTANTIATE_TEST_SUITE_P(Ascii, DecodeCharsTest,
                         ::testing::Values(DecodeCase{&gASCII, "AB", U"A", 1},
                                           DecodeCase{&gASCII, "\x7F", U"\x7F", 1}));

INSTANTIATE_TEST_SUITE_P(Utf8, DecodeCharsTest,
                         ::testing::Values(DecodeCase{&gUTF8, "AB", U"A", 1},
                                           DecodeCase{&gUTF8, "\xC3\xA9\x41", U"\u00E9", 2},
                                           DecodeCase{&gUTF8, "\xC0\x80", U"\0"sv, 2},
                                           DecodeCase{&gUTF8, "\xE2\x82\xAC", U"\u20AC", 3},
                                           DecodeCase{&gUTF8, "\xED\xA0\x80", U"\xD800", 3},
                                           DecodeCase{&gUTF8, "\xF0\x9F\x98\x80", U"\U0001F600", 4},
                                           DecodeCase{&gUTF8, "\xF4\x90\x80\x80", U"\x110000", 4},
                                           DecodeCase{&gUTF8, "\xF7\xBF\xBF\xBF", U"\x1FFFFF", 4}));

INSTANTIATE_TEST_SUITE_P(Utf16, DecodeCharsTest,
                         ::testing::Values(DecodeCase{&gUTF16BE, "\0A"sv, U"A", 2},
                                           DecodeCase{&gUTF16LE, "A\0"sv, U"A", 2},
                                           DecodeCase{&gUTF16BE, "\xD8\x3D\xDE\x00"sv, U"\U0001F600", 4},
                                           DecodeCase{&gUTF16LE, "\x3D\xD8\x00\xDE"sv, U"\U0001F600", 4},
                                           DecodeCase{&gUTF16BE, "\xD8\x00\x00\x41"sv, U"\xD800\x41", 4},
                                           DecodeCase{&gUTF16BE, "\xD8\x00\xD8\x01"sv, U"\xD800\xD801", 4},
                                           DecodeCase{&gUTF16BE, "\xD8\x00"sv, U"\xD800", 2},
                                           DecodeCase{&gUTF16BE, "\xDC\x00\xDC\x00"sv, U"\xDC00", 2}));

struct DecodeErrorCase {
    const TextEncoding* encoding;
    std::string_view bytes;
    const char32_t* message;
};

class DecodeErrorTest : public ::testing::TestWithParam<DecodeErrorCase> {};

TEST_P(DecodeErrorTest, ThrowsTextDecodingException) {
    const DecodeErrorCase& row = GetParam();
    MemoryInputStream in(row.bytes.data(), row.bytes.size());
    try {
        row.encoding->decodeChars(&in);
        ADD_FAILURE() << "decoded";
    } catch (const TextDecodingException& e) {
        EXPECT_EQ(codePoints(e.getMessage()), row.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Bytes, DecodeErrorTest,
        ::testing::Values(DecodeErrorCase{&gASCII, "\xE9", U"Invalid ASCII byte: E9"},
                          DecodeErrorCase{&gASCII, "\x80", U"Invalid ASCII byte: 80"},
                          DecodeErrorCase{&gUTF8, "\x80", U"Invalid UTF8 encoding"},
                          DecodeErrorCase{&gUTF8, "\xBF", U"Invalid UTF8 encoding"},
                          DecodeErrorCase{&gUTF8, "\xF8\x80\x80\x80\x80", U"Invalid UTF8 encoding"},
                          DecodeErrorCase{&gUTF8, "\xFF", U"Invalid UTF8 encoding"},
                          DecodeErrorCase{&gUTF8, "\xC3\x41", U"Invalid UTF8 encoding"},
                          DecodeErrorCase{&gUTF8, "\xE2\x82\x41", U"Invalid UTF8 encoding"},
                          DecodeErrorCase{&gUTF8, "\xE2\x82", U"Unexpected end of string"},
                          DecodeErrorCase{&gUTF8, "\xF0\x9F\x98", U"Unexpected end of string"},
                          DecodeErrorCase{&gUTF8, "\xE2\x41", U"Unexpected end of string"}));

class EndOfDataTest : public ::testing::TestWithParam<const TextEncoding*> {};

TEST_P(EndOfDataTest, BeforeACharacterStartsThrowsEOSException) {
    MemoryInputStream in("", 0);
    EXPECT_THROW(GetParam()->decodeChars(&in), EOSException);
}

INSTANTIATE_TEST_SUITE_P(Encodings, EndOfDataTest, ::testing::Values(&gASCII, &gUTF8, &gUTF16LE, &gUTF16BE));

TEST(TextEncodingTest, Utf16EndsInEOSExceptionInsideAUnit) {
    MemoryInputStream in("A", 1);
    EXPECT_THROW(gUTF16LE.decodeChars(&in), EOSException);
}

struct ReadStringCase {
    const TextEncoding* encoding;
    std::string_view bytes;
    int maxChars;
    std::u32string_view expected;
    unsigned long position;
};

class ReadStringTest : public ::testing::TestWithParam<ReadStringCase> {};

TEST_P(ReadStringTest, CollectsCodePointsOtherThanZero) {
    const ReadStringCase& row = GetParam();
    MemoryInputStream in(row.bytes.data(), row.bytes.size());
    EXPECT_EQ(codePoints(row.encoding->readString(&in, row.maxChars)), row.expected);
    EXPECT_EQ(in.getPosition(), row.position);
}

INSTANTIATE_TEST_SUITE_P(
        Limits, ReadStringTest,
        ::testing::Values(ReadStringCase{&gUTF8, "a\0b"sv, -1, U"ab", 3},
                          ReadStringCase{&gUTF8, "a\0bc"sv, 2, U"ab", 3},
                          ReadStringCase{&gUTF8, "abc", 10, U"abc", 3},
                          ReadStringCase{&gUTF8, "abc", 0, U"", 0}, ReadStringCase{&gUTF8, "abc", -2, U"", 0},
                          ReadStringCase{&gUTF8, "", -1, U"", 0},
                          ReadStringCase{&gUTF16BE, "\xD8\x3D\xDE\x00\x00\x41"sv, -1, U"\U0001F600A", 6},
                          ReadStringCase{&gASCII, "ab\0"sv, -1, U"ab", 3}));

TEST(TextEncodingTest, ReadStringReadsBeyondItsGatheringChunks) {
    std::string bytes;
    std::u32string expected;
    for (int i = 0; i < 9000; ++i) {
        bytes += static_cast<char>('a' + i % 26);
        expected += static_cast<char32_t>('a' + i % 26);
    }
    MemoryInputStream in(bytes.data(), bytes.size());
    EXPECT_EQ(codePoints(gUTF8.readString(&in, -1)), expected);
}

TEST(TextEncodingTest, ReadStringPassesDecodingErrorsOn) {
    MemoryInputStream in("a\x80", 2);
    EXPECT_THROW(gUTF8.readString(&in, -1), TextDecodingException);
}

struct ReadUptoCase {
    const TextEncoding* encoding;
    std::string_view bytes;
    Char stop;
    int maxChars;
    std::u32string_view expected;
    unsigned long position;
};

class ReadStringUptoCharTest : public ::testing::TestWithParam<ReadUptoCase> {};

TEST_P(ReadStringUptoCharTest, StopsAfterTheStopCharacter) {
    const ReadUptoCase& row = GetParam();
    MemoryInputStream in(row.bytes.data(), row.bytes.size());
    EXPECT_EQ(codePoints(row.encoding->readStringUptoChar(&in, row.stop, row.maxChars)), row.expected);
    EXPECT_EQ(in.getPosition(), row.position);
}

INSTANTIATE_TEST_SUITE_P(
        Stops, ReadStringUptoCharTest,
        ::testing::Values(ReadUptoCase{&gUTF8, "ab\nc", '\n', -1, U"ab", 3},
                          ReadUptoCase{&gUTF8, "ab\nc", '\n', 1, U"a", 1},
                          ReadUptoCase{&gUTF8, "ab\nc", '\n', 0, U"", 0},
                          ReadUptoCase{&gUTF8, "\nab", '\n', -1, U"", 1},
                          ReadUptoCase{&gUTF8, "a\0b"sv, '\n', -1, U"a", 2},
                          ReadUptoCase{&gUTF8, "a,b", ',', -1, U"a", 2},
                          ReadUptoCase{&gUTF8, "abc", '\n', -1, U"abc", 3},
                          ReadUptoCase{&gUTF8, "", '\n', -1, U"", 0},
                          ReadUptoCase{&gUTF16BE, "\0a\xD8\x00\0\n\0b"sv, '\n', -1, U"a\xD800", 6},
                          ReadUptoCase{&gUTF16BE, "\0a\xD8\x00\0b\0c"sv, 0xD800, -1, U"a", 6}));

struct ByteLenCase {
    const TextEncoding* encoding;
    std::string_view text;
    size_t length;
};

class ByteLenTest : public ::testing::TestWithParam<ByteLenCase> {};

TEST_P(ByteLenTest, CountsBytesBeforeTheTerminator) {
    EXPECT_EQ(GetParam().encoding->byteLen(GetParam().text.data()), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(
        Texts, ByteLenTest,
        ::testing::Values(ByteLenCase{&gASCII, "abc\0"sv, 3}, ByteLenCase{&gUTF8, "a\xC3\xA9\0"sv, 3},
                          ByteLenCase{&gUTF8, "\0"sv, 0}, ByteLenCase{&gUTF16LE, "a\0b\0c\0\0\0"sv, 6},
                          ByteLenCase{&gUTF16BE, "\0a\0b\0c\0\0"sv, 6},
                          ByteLenCase{&gUTF16LE, "A\0\0B\0\0"sv, 4}, ByteLenCase{&gUTF16LE, "\0\0"sv, 0}));

}  // namespace
}  // namespace base::core
