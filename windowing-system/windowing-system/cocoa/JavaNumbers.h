#pragma once

#include <jni.h>

#include <cmath>
#include <concepts>
#include <limits>

// Java's integers from the doubles of the system and of other processes:
// truncated toward zero and held to the integer's range, so that every value
// has an answer: NaN is 0, infinities and values beyond the range the nearest
// limit.
template <std::signed_integral Integer>
Integer saturatedTruncation(double value) {
    constexpr double LOWEST = static_cast<double>(std::numeric_limits<Integer>::min());
    // One above the highest value: a power of two, exact as a double.
    constexpr double BEYOND_HIGHEST = -LOWEST;
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= LOWEST) {
        return std::numeric_limits<Integer>::min();
    }
    if (value >= BEYOND_HIGHEST) {
        return std::numeric_limits<Integer>::max();
    }
    return static_cast<Integer>(value);
}

// An event's time as Java reads it: the seconds since system start in
// nanoseconds.
inline jlong javaNanoseconds(double seconds) {
    return saturatedTruncation<jlong>(seconds * 1e9);
}
