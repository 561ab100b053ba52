#include "base/core/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/core/Exceptions.h"
#include "base/core/StringBuilder.h"
#include "base/core/TextEncoding.h"
#include "base/core/tests/CodePoints.h"

namespace base::core {
namespace {

using namespace std::string_view_literals;

String fromCodePoints(std::u32string_view chars) {
    return String(chars.data(), chars.size());
}

std::vector<std::u32string> codePointsOf(const std::vector<String>& pieces) {
    std::vector<std::u32string> result;
    for (const String& piece : pieces) {
        result.push_back(codePoints(piece));
    }
    return result;
}

TEST(StringTest, EmptyFromEverySourceIsEmpty) {
    const unsigned short noUnits[] = {0};
    const String empties[] = {String(),
                              String(""),
                              String(StringBuilder()),
                              String(noUnits),
                              String("abc", 0, &gUTF8),
                              String("hello").substring(3, 3)};
    for (const String& empty : empties) {
        EXPECT_TRUE(empty.isEmpty());
        EXPECT_EQ(empty.buffer(), nullptr);
        EXPECT_TRUE(empty == String::EMPTY);
    }
}

TEST(StringTest, Utf8TextRoundTrips) {
    const String text("a\xC3\xA9");
    EXPECT_EQ(codePoints(text), U"a\u00E9");
    EXPECT_EQ(text.getStdString(), "a\xC3\xA9");
}

TEST(StringTest, Utf16TextJoinsSurrogatePairs) {
    const unsigned short pair[] = {0xD83D, 0xDE00, 0};
    EXPECT_EQ(codePoints(String(pair)), U"\U0001F600");
    const unsigned short loneLow[] = {0x41, 0xDC00, 0x42, 0};
    EXPECT_EQ(codePoints(String(loneLow)), U"A\xDC00\x42");
}

TEST(StringTest, BuilderContentIsCopied) {
    StringBuilder builder("ab");
    const String text(builder);
    builder.append(Char{'c'});
    EXPECT_EQ(codePoints(text), U"ab");
}

struct BytesCase {
    std::string_view bytes;
    const TextEncoding* encoding;
    std::u32string_view expected;
};

class StringFromBytesTest : public ::testing::TestWithParam<BytesCase> {};

TEST_P(StringFromBytesTest, DecodesExactlyThoseBytes) {
    const BytesCase& row = GetParam();
    const String text(row.bytes.data(), static_cast<int>(row.bytes.size()), row.encoding);
    EXPECT_EQ(codePoints(text), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Encodings, StringFromBytesTest,
                         ::testing::Values(BytesCase{"a\xC3\xA9"sv, &gUTF8, U"a\u00E9"},
                                           BytesCase{"abcdef"sv.substr(0, 3), &gUTF8, U"abc"},
                                           BytesCase{"a\0b"sv, &gUTF8, U"a"},
                                           BytesCase{"ab"sv, &gASCII, U"ab"},
                                           BytesCase{"A\0\x3D\xD8\0\xDE"sv, &gUTF16LE, U"A\U0001F600"},
                                           BytesCase{"\0A\xD8\x3D\xDE\0"sv, &gUTF16BE, U"A\U0001F600"},
                                           BytesCase{"\xD8\x3D"sv, &gUTF16BE, U"\xD83D"}));

TEST(StringTest, MalformedBytesThrowFromTheConstructor) {
    EXPECT_THROW(String("\xC3\x41"), TextDecodingException);
    EXPECT_THROW(String("\xE9", 1, &gASCII), TextDecodingException);
    EXPECT_THROW(String("A\0B", 3, &gUTF16LE), EOSException);
}

TEST(StringTest, EqualityComparesCodePoints) {
    EXPECT_TRUE(String("abc") == String("abc"));
    EXPECT_FALSE(String("abc") == String("abd"));
    EXPECT_FALSE(String("abc") == String("ab"));
    EXPECT_FALSE(String::EMPTY == String("a"));
}

struct SubstringCase {
    const char* text;
    unsigned long first;
    unsigned long end;
    std::u32string_view expected;
};

class SubstringTest : public ::testing::TestWithParam<SubstringCase> {};

TEST_P(SubstringTest, TakesCodePointsFromFirstUpToEnd) {
    const SubstringCase& row = GetParam();
    EXPECT_EQ(codePoints(String(row.text).substring(row.first, row.end)), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
        Bounds, SubstringTest,
        ::testing::Values(SubstringCase{"hello", 2, 100, U"llo"}, SubstringCase{"hello", 1, 3, U"el"},
                          SubstringCase{"hello", 3, String::END, U"lo"}, SubstringCase{"hello", 7, 9, U""},
                          SubstringCase{"hello", 3, 3, U""}, SubstringCase{"hello", 4, 2, U""},
                          SubstringCase{"", 0, String::END, U""}));

TEST(StringTest, WholeSubstringAndCopiesShareTheBuffer) {
    const String text("hello");
    const String copy = text;
    EXPECT_EQ(copy.buffer(), text.buffer());
    EXPECT_EQ(text.substring(0, String::END).buffer(), text.buffer());
    EXPECT_EQ(text.substring(0, 5).buffer(), text.buffer());
    EXPECT_NE(text.substring(0, 4).buffer(), text.buffer());
}

struct SeparateCase {
    const char* text;
    unsigned long start;
    std::vector<std::u32string> pieces;
};

class SeparateTest : public ::testing::TestWithParam<SeparateCase> {};

TEST_P(SeparateTest, AppendsThePiecesBetweenSeparators) {
    const SeparateCase& row = GetParam();
    std::vector<String> pieces;
    String(row.text).separate(pieces, ',', row.start);
    EXPECT_EQ(codePointsOf(pieces), row.pieces);
}

INSTANTIATE_TEST_SUITE_P(Pieces, SeparateTest,
                         ::testing::Values(SeparateCase{"a,,b", 0, {U"a", U"", U"b"}},
                                           SeparateCase{",a", 0, {U"", U"a"}}, SeparateCase{"a,", 0, {U"a"}},
                                           SeparateCase{"abc", 0, {U"abc"}}, SeparateCase{"a,b", 2, {U"b"}},
                                           SeparateCase{"a,b", 3, {}}, SeparateCase{"", 0, {}}));

TEST(StringTest, SeparateKeepsWhatThePiecesHeld) {
    std::vector<String> pieces{String("x")};
    String("a,b").separate(pieces, ',', 0);
    EXPECT_EQ(codePointsOf(pieces), (std::vector<std::u32string>{U"x", U"a", U"b"}));
}

struct CompareCase {
    const char* string;
    const char* text;
    int expected;
};

class CompareToTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareToTest, ComparesWithDecodedText) {
    EXPECT_EQ(String(GetParam().string).compareTo(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, CompareToTest,
                         ::testing::Values(CompareCase{"abc", "abc", 0}, CompareCase{"ab", "abc", -1},
                                           CompareCase{"abcd", "abc", 1},
                                           CompareCase{"abd", "abc", 'd' - 'c'},
                                           CompareCase{"abc", "abd", 'c' - 'd'},
                                           CompareCase{"a", "\xC3\xA9", 'a' - 0xE9},
                                           CompareCase{"\xC3\xA9", "\xC3\xA9", 0}, CompareCase{"a", "", 1},
                                           CompareCase{"", "", 0}, CompareCase{"", "a", -1}));

struct BlankCase {
    std::u32string_view text;
    bool blank;
};

class IsBlankTest : public ::testing::TestWithParam<BlankCase> {};

TEST_P(IsBlankTest, OnlyTabLineFeedReturnAndSpace) {
    EXPECT_EQ(fromCodePoints(GetParam().text).isBlank(), GetParam().blank);
}

INSTANTIATE_TEST_SUITE_P(Texts, IsBlankTest,
                         ::testing::Values(BlankCase{U"\t \r\n", true}, BlankCase{U"", true},
                                           BlankCase{U" a", false}, BlankCase{U"\v", false},
                                           BlankCase{U"\u00A0", false}));

TEST(StringTest, AsLowerCaseChangesOnlyAsciiCapitals) {
    EXPECT_EQ(codePoints(String("Hello WORLD").asLowerCase()), U"hello world");
    EXPECT_EQ(codePoints(fromCodePoints(U"@AZ[\u00C0").asLowerCase()), U"@az[\u00C0");
    EXPECT_TRUE(String::EMPTY.asLowerCase().isEmpty());
}

struct HashCase {
    std::u32string_view text;
    uint64_t hash;
};

class HashTest : public ::testing::TestWithParam<HashCase> {};

TEST_P(HashTest, IsDjb2OverCodePoints) {
    const String text = fromCodePoints(GetParam().text);
    EXPECT_EQ(text.hash(), GetParam().hash);
    EXPECT_EQ(std::hash<String>{}(text), GetParam().hash);
}

INSTANTIATE_TEST_SUITE_P(Texts, HashTest,
                         ::testing::Values(HashCase{U"", 5381}, HashCase{U"a", 177670},
                                           HashCase{U"ab", 177670 * 33 + 98},
                                           HashCase{U"\U0001F600", 5381 * 33 + 0x1F600},
                                           // Long enough for the sum to wrap at 64 bits.
                                           HashCase{U"The quick brown fox", 0x89BD80B397C3FCF8ull}));

struct Int32Case {
    const char* text;
    int radix;
    int value;
};

class AsInt32Test : public ::testing::TestWithParam<Int32Case> {};

TEST_P(AsInt32Test, ParsesAcceptedForms) {
    EXPECT_EQ(String(GetParam().text).asInt32(GetParam().radix), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Accepted, AsInt32Test,
                         ::testing::Values(Int32Case{" 42 ", 10, 42}, Int32Case{"--7", 10, 7},
                                           Int32Case{"-0", 10, 0}, Int32Case{"  -12\n", 10, -12},
                                           Int32Case{"- 12", 10, -12}, Int32Case{"ff", 16, 255},
                                           Int32Case{"FF", 16, 255}, Int32Case{"101", 2, 5},
                                           Int32Case{"Zz", 36, 35 * 36 + 35}, Int32Case{"4294967297", 10, 1},
                                           Int32Case{"2147483648", 10, INT_MIN},
                                           Int32Case{"-2147483648", 10, INT_MIN}));

struct UInt64Case {
    const char* text;
    int radix;
    uint64_t value;
};

class AsUInt64Test : public ::testing::TestWithParam<UInt64Case> {};

TEST_P(AsUInt64Test, ParsesAcceptedForms) {
    EXPECT_EQ(String(GetParam().text).asUInt64(GetParam().radix), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Accepted, AsUInt64Test,
                         ::testing::Values(UInt64Case{"18446744073709551615", 10, UINT64_MAX},
                                           UInt64Case{"18446744073709551616", 10, 0},
                                           UInt64Case{"--1", 10, 1},
                                           UInt64Case{"\tffffffffff ", 16, 0xFFFFFFFFFFull}));

struct RejectedCase {
    const char* text;
    int radix;
};

class RejectedNumberTest : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedNumberTest, ThrowsWithTheWholeText) {
    const String text(GetParam().text);
    const std::u32string expectedMessage = U"Invalid number: " + codePoints(text);
    for (auto parse : {+[](const String& s, int radix) { s.asInt32(radix); },
                       +[](const String& s, int radix) { s.asUInt64(radix); }}) {
        try {
            parse(text, GetParam().radix);
            ADD_FAILURE() << "accepted";
        } catch (const NumberFormatException& e) {
            EXPECT_EQ(codePoints(e.getMessage()), expectedMessage);
            EXPECT_EQ(codePoints(e.getText()), codePoints(text));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, RejectedNumberTest,
                         ::testing::Values(RejectedCase{"", 10}, RejectedCase{"  ", 10},
                                           RejectedCase{"-", 10}, RejectedCase{"4 2", 10},
                                           RejectedCase{"1-2", 10}, RejectedCase{"+5", 10},
                                           RejectedCase{"12-", 10}, RejectedCase{"0x1F", 16},
                                           RejectedCase{"9", 8}, RejectedCase{"1a", 10},
                                           // Radixes outside 2 to 36 read no number at all: above
                                           // 36 there would be no character that is not a digit.
                                           RejectedCase{"?", 37}, RejectedCase{"10", 37},
                                           RejectedCase{"0", 1}, RejectedCase{"0", 0},
                                           RejectedCase{"1", -10}));

TEST(StringTest, AsUInt64RejectsANegativeNumber) {
    try {
        String("-1").asUInt64(10);
        ADD_FAILURE() << "accepted";
    } catch (const NumberFormatException& e) {
        EXPECT_EQ(codePoints(e.getMessage()), U"Invalid number: -1");
    }
}

struct Utf8Case {
    std::u32string_view text;
    std::string_view bytes;
};

class GetStdStringTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(GetStdStringTest, IsTheUtf8Encoding) {
    EXPECT_EQ(fromCodePoints(GetParam().text).getStdString(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Texts, GetStdStringTest,
                         ::testing::Values(Utf8Case{U"", ""}, Utf8Case{U"a\u00E9", "a\xC3\xA9"},
                                           Utf8Case{U"\uFFFF", "\xEF\xBF\xBF"},
                                           Utf8Case{U"\U0001F600", "\xF0\x9F\x98\x80"}));

struct Utf16Case {
    std::u32string_view text;
    const TextEncoding* encoding;
    std::u16string_view units;
};

class GetUTF16StringTest : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(GetUTF16StringTest, HoldsTheUnitsInTheEncodingsByteOrder) {
    EXPECT_EQ(fromCodePoints(GetParam().text).getUTF16String(GetParam().encoding), GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(Encodings, GetUTF16StringTest,
                         ::testing::Values(Utf16Case{U"A\U0001F600", &gUTF16LE, u"\x0041\xD83D\xDE00"},
                                           Utf16Case{U"A\U0001F600", &gUTF16BE, u"\x4100\x3DD8\x00DE"},
                                           Utf16Case{U"\u00E9", &gUTF16BE, u"\xE900"},
                                           Utf16Case{U"", &gUTF16LE, u""}));

}  // namespace
}  // namespace base::core
