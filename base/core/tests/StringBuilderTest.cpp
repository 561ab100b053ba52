#include "base/core/StringBuilder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "assertions/RecordingAssertionHandler.h"
#include "base/core/Exceptions.h"
#include "base/core/tests/CodePoints.h"
#include "base/core/tests/FailingAllocation.h"

namespace base::core {
namespace {

std::u32string contents(const StringBuilder& builder) {
    return {builder.data(), builder.data() + builder.length()};
}

// Code points that need more than 16 bits, so that a lost or truncated entry shows.
Char codePointAt(uint32_t i) {
    return 0x10000 + i;
}

void fill(StringBuilder& builder, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        builder.append(codePointAt(i));
    }
}

void expectFilled(const StringBuilder& builder, uint32_t count) {
    ASSERT_EQ(builder.length(), count);
    for (uint32_t i = 0; i < count; ++i) {
        ASSERT_EQ(builder.charAt(i), codePointAt(i)) << "at " << i;
    }
    EXPECT_EQ(builder.data()[count], 0u);
}

struct FormatCase {
    std::function<void(StringBuilder&)> format;
    std::u32string_view expected;
};

template <class T>
std::function<void(StringBuilder&)> inRadix(T value, int radix) {
    return [=](StringBuilder& builder) { builder.formatNumber<T>(value, radix); };
}

std::function<void(StringBuilder&)> digitSet(int value, std::string_view digits) {
    return [=](StringBuilder& builder) { builder.formatNumber(value, digits); };
}

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, AppendsTheDigits) {
    StringBuilder builder(">");
    GetParam().format(builder);
    EXPECT_EQ(contents(builder), U">" + std::u32string(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
        Int, FormatNumberTest,
        ::testing::Values(FormatCase{inRadix<int>(0, 2), U"0"}, FormatCase{inRadix<int>(-255, 16), U"-FF"},
                          FormatCase{inRadix<int>(255, 2), U"11111111"},
                          FormatCase{inRadix<int>(-8, 8), U"-10"},
                          FormatCase{inRadix<int>(INT_MAX, 16), U"7FFFFFFF"},
                          FormatCase{inRadix<int>(INT_MIN, 2), U"-10000000000000000000000000000000"},
                          FormatCase{inRadix<int>(INT_MIN, 8), U"-20000000000"},
                          FormatCase{inRadix<int>(INT_MIN, 10), U"-2147483648"},
                          FormatCase{inRadix<int>(INT_MIN, 16), U"-80000000"},
                          FormatCase{inRadix<int>(42, 3), U""}, FormatCase{inRadix<int>(42, 36), U""}));

INSTANTIATE_TEST_SUITE_P(UnsignedInt, FormatNumberTest,
                         ::testing::Values(FormatCase{inRadix<unsigned int>(UINT_MAX, 2),
                                                      U"11111111111111111111111111111111"},
                                           FormatCase{inRadix<unsigned int>(UINT_MAX, 8), U"37777777777"},
                                           FormatCase{inRadix<unsigned int>(UINT_MAX, 10), U"4294967295"},
                                           FormatCase{inRadix<unsigned int>(UINT_MAX, 16), U"FFFFFFFF"},
                                           FormatCase{inRadix<unsigned int>(0, 16), U"0"},
                                           FormatCase{inRadix<unsigned int>(5, 3), U""}));

INSTANTIATE_TEST_SUITE_P(
        UnsignedLongLong, FormatNumberTest,
        ::testing::Values(FormatCase{inRadix<unsigned long long>(ULLONG_MAX, 2),
                                     U"1111111111111111111111111111111111111111111111111111111111111111"},
                          FormatCase{inRadix<unsigned long long>(ULLONG_MAX, 8), U"1777777777777777777777"},
                          FormatCase{inRadix<unsigned long long>(ULLONG_MAX, 10), U"18446744073709551615"},
                          FormatCase{inRadix<unsigned long long>(ULLONG_MAX, 16), U"FFFFFFFFFFFFFFFF"},
                          FormatCase{inRadix<unsigned long long>(0, 8), U"0"},
                          FormatCase{inRadix<unsigned long long>(1, 0), U""}));

INSTANTIATE_TEST_SUITE_P(
        DigitSet, FormatNumberTest,
        ::testing::Values(FormatCase{digitSet(INT_MIN, "0123456789"), U"-2147483648"},
                          FormatCase{digitSet(5, "01"), U"101"}, FormatCase{digitSet(0, "xy"), U"x"},
                          FormatCase{digitSet(-10, "0123456789abcdef"), U"-a"},
                          FormatCase{digitSet(35, "0123456789abcdefghijklmnopqrstuvwxyz"), U"z"}));

struct AppendCase {
    const char* name;
    void (*append)(StringBuilder&);
    std::u32string_view expected;
};

class AppendTest : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendTest, AppendsAtTheEnd) {
    StringBuilder builder(">");
    GetParam().append(builder);
    EXPECT_EQ(contents(builder), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
        Forms, AppendTest,
        ::testing::Values(
                AppendCase{"CodePoint", [](StringBuilder& b) { b.append(Char{0x1F600}); }, U">\U0001F600"},
                AppendCase{"Utf8", [](StringBuilder& b) { b.append("a\xC3\xA9"); }, U">a\u00E9"},
                AppendCase{"Utf8StopsAtCodePointZero", [](StringBuilder& b) { b.append("a\xC0\x80z"); },
                           U">a"},
                AppendCase{"StdStringStopsAtZeroByte",
                           [](StringBuilder& b) { b.append(std::string("a\0z", 3)); }, U">a"},
                AppendCase{"String", [](StringBuilder& b) { b.append(String("ab")).append(String::EMPTY); },
                           U">ab"},
                AppendCase{"Line", [](StringBuilder& b) { b.appendLine(String("ab")); }, U">ab\n"},
                AppendCase{"IntInRadix", [](StringBuilder& b) { b.append(-255, 16); }, U">-FF"},
                AppendCase{"AssignmentReplaces", [](StringBuilder& b) { b = "new"; }, U"new"},
                AppendCase{"PlusChain",
                           [](StringBuilder& b) {
                               b + "n" + 1u + "," + -2 + "," + 3ul + "," + 4ull + "," + true + "," + false +
                                       "," + String("s");
                           },
                           U">n1,-2,3,4,true,false,s"},
                AppendCase{"PlusExtremes",
                           [](StringBuilder& b) { b + INT_MIN + " " + UINT_MAX + " " + ULLONG_MAX; },
                           U">-2147483648 4294967295 18446744073709551615"}),
        [](const auto& info) { return std::string(info.param.name); });

TEST(StringBuilderTest, MalformedUtf8ThrowsFromAppend) {
    StringBuilder builder;
    try {
        builder.append("\xC3\x41");
        ADD_FAILURE() << "accepted";
    } catch (const TextDecodingException& e) {
        EXPECT_EQ(codePoints(e.getMessage()), U"Invalid UTF8 encoding");
    }
    try {
        builder.append("\xE2\x82");
        ADD_FAILURE() << "accepted";
    } catch (const TextDecodingException& e) {
        EXPECT_EQ(codePoints(e.getMessage()), U"Unexpected end of string");
    }
}

TEST(StringBuilderTest, HoldsTheFirst127CodePointsInline) {
    StringBuilder builder;
    fill(builder, 127);
    EXPECT_TRUE(builder.isInline());
    EXPECT_EQ(builder.capacity(), 128u);

    builder.append(codePointAt(127));
    EXPECT_FALSE(builder.isInline());
    EXPECT_EQ(builder.capacity(), 512u);
    expectFilled(builder, 128);

    StringBuilder longer;
    fill(longer, 512);
    EXPECT_EQ(longer.capacity(), 2048u);
    expectFilled(longer, 512);
    EXPECT_EQ(String(longer).length(), 512);
}

struct CapacityCase {
    const char* name;
    void (*append)(StringBuilder&);
    uint32_t capacity;
};

class CapacityTest : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(CapacityTest, GrowsByTheLargerOfFourTimesAndTwiceTheNeed) {
    StringBuilder builder;
    GetParam().append(builder);
    EXPECT_EQ(builder.capacity(), GetParam().capacity);
}

INSTANTIATE_TEST_SUITE_P(
        Appends, CapacityTest,
        ::testing::Values(CapacityCase{"Utf8Of127Bytes",
                                       [](StringBuilder& b) { b.append(std::string(127, 'a')); }, 128},
                          CapacityCase{"Utf8Of128Bytes",
                                       [](StringBuilder& b) { b.append(std::string(128, 'a')); }, 512},
                          CapacityCase{"Utf8Of300Bytes",
                                       [](StringBuilder& b) { b.append(std::string(300, 'a')); }, 600},
                          CapacityCase{
                                  "StringOf1000CodePoints",
                                  [](StringBuilder& b) { b.append(String(std::string(1000, 'a').c_str())); },
                                  2000}),
        [](const auto& info) { return std::string(info.param.name); });

// A failed growth is reported as an assertion and then thrown as std::bad_alloc,
// leaving the builder as it was and still usable.
struct GrowthFailureCase {
    const char* name;
    uint32_t length;
    void (*request)(StringBuilder&);
};

class StringBuilderGrowthFailureTest : public ::testing::TestWithParam<GrowthFailureCase> {
protected:
    harlix::testing::RecordingAssertionHandler handler;
};

TEST_P(StringBuilderGrowthFailureTest, KeepsTheOldStorage) {
    StringBuilder builder;
    fill(builder, GetParam().length);
    const uint32_t capacity = builder.capacity();
    const bool wasInline = builder.isInline();

    EXPECT_THROW(GetParam().request(builder), std::bad_alloc);

    EXPECT_EQ(handler.assertions(), (std::vector<harlix::testing::RecordedAssertion>{
                                            {"mHeapData", "StringBuilder::grow() failed at realloc()"}}));
    EXPECT_EQ(builder.capacity(), capacity);
    EXPECT_EQ(builder.isInline(), wasInline);
    expectFilled(builder, GetParam().length);

    fill(builder, GetParam().length + 1);
    EXPECT_EQ(builder.charAt(GetParam().length * 2), codePointAt(GetParam().length));
}

void appendAfterFailedAllocation(StringBuilder& builder) {
    failNextAllocationOnThisThread();
    builder.append(Char{'x'});
}

INSTANTIATE_TEST_SUITE_P(
        Requests, StringBuilderGrowthFailureTest,
        ::testing::Values(GrowthFailureCase{"InlineToHeap", 127, &appendAfterFailedAllocation},
                          GrowthFailureCase{"HeapRealloc", 511, &appendAfterFailedAllocation},
                          GrowthFailureCase{"ImpossibleSize", 5,
                                            [](StringBuilder& builder) { builder.grow(UINT32_MAX); }}),
        [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace base::core
