// Java's integers from doubles of the system and of other processes: every
// double has an answer, held to the integer's range.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "JavaNumbers.h"

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr jint INT_LOWEST = -2147483647 - 1;
constexpr jint INT_HIGHEST = 2147483647;

TEST(JavaNumbersTest, IntsAreTruncatedTowardZeroAndHeldToTheirRange) {
    struct Case {
        double value;
        jint expected;
    };
    const Case cases[] = {
            {3.9, 3},
            {-3.9, -3},
            {-0.5, 0},
            {2147483647.9, INT_HIGHEST},
            {2147483648.0, INT_HIGHEST},
            {1e300, INT_HIGHEST},
            {INFINITE, INT_HIGHEST},
            {-2147483648.9, INT_LOWEST},
            {-2147483649.0, INT_LOWEST},
            {-INFINITE, INT_LOWEST},
            {NOT_A_NUMBER, 0},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(saturatedTruncation<jint>(each.value), each.expected) << each.value;
    }
}

TEST(JavaNumbersTest, EventTimesAreNanosecondsHeldToTheRangeOfALong) {
    constexpr jlong LONG_HIGHEST = std::numeric_limits<std::int64_t>::max();
    constexpr jlong LONG_LOWEST = std::numeric_limits<std::int64_t>::min();
    struct Case {
        double seconds;
        jlong expected;
    };
    const Case cases[] = {
            {12.5, 12'500'000'000},
            // 9.2e18 nanoseconds: within range, and exact as a double.
            {9.2e9, 9'200'000'000'000'000'000},
            {9.3e9, LONG_HIGHEST},
            {INFINITE, LONG_HIGHEST},
            {-9.3e9, LONG_LOWEST},
            {-INFINITE, LONG_LOWEST},
            {NOT_A_NUMBER, 0},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(javaNanoseconds(each.seconds), each.expected) << each.seconds;
    }
}

}  // namespace
