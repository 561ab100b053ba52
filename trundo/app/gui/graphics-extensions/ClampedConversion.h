#pragma once

#include <cmath>

namespace harlix::gui {

// value truncated toward zero into low..high. Converting NaN, an infinity or
// any value outside int to int is undefined; here NaN gives low and the
// others the nearer limit.
template <class T>
int truncateInto(T value, int low, int high) {
    if (!(value > static_cast<T>(low))) {
        return low;
    }
    if (value >= static_cast<T>(high)) {
        return high;
    }
    return static_cast<int>(value);
}

// value rounded down into low..high, NaN giving low.
template <class T>
int floorInto(T value, int low, int high) {
    return truncateInto(std::floor(value), low, high);
}

}  // namespace harlix::gui
