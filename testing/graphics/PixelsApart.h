#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace harlix::testing {

// By how many levels a channel of two pixels differs at most.
inline int levelsApart(uint32_t one, uint32_t other) {
    int most = 0;
    for (int shift : {0, 8, 16, 24}) {
        const int difference =
                static_cast<int>((one >> shift) & 0xFF) - static_cast<int>((other >> shift) & 0xFF);
        most = std::max(most, std::abs(difference));
    }
    return most;
}

// The most levels by which a channel of one pixel differs between two images
// of the same size.
inline int levelsApart(const std::vector<uint32_t>& one, const std::vector<uint32_t>& other) {
    int most = 0;
    for (size_t i = 0; i < one.size() && i < other.size(); ++i) {
        most = std::max(most, levelsApart(one[i], other[i]));
    }
    return most;
}

// How many pixels differ by more than the levels given between two images of
// the same size.
inline int pixelsApart(const std::vector<uint32_t>& one, const std::vector<uint32_t>& other, int levels = 0) {
    int differing = 0;
    for (size_t i = 0; i < one.size() && i < other.size(); ++i) {
        differing += levelsApart(one[i], other[i]) > levels ? 1 : 0;
    }
    return differing;
}

}  // namespace harlix::testing
