#include "audio-engine/PowerSpectrum.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace harlix::testing {

PowerSpectrum::PowerSpectrum(int log2Size)
    : window(size_t{1} << log2Size), twiddles(window.size() / 2), values(window.size()) {
    const size_t n = window.size();
    double windowSum = 0;
    for (size_t i = 0; i < n; ++i) {
        window[i] = static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n));
        windowSum += window[i];
    }
    for (size_t k = 0; k < twiddles.size(); ++k) {
        twiddles[k] = std::polar(1.0, -2 * std::numbers::pi * k / n);
    }
    // A sine of amplitude A gives a bin of magnitude A x windowSum / 2.
    scale = 2 / windowSum;
}

void PowerSpectrum::analyse(std::span<const float> samples, std::vector<float>& powers) {
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = samples[i] * window[i];
    }
    transform();
    powers.resize(values.size() / 2 + 1);
    for (size_t k = 0; k < powers.size(); ++k) {
        powers[k] = static_cast<float>(std::norm(values[k] * scale));
    }
}

// Iterative radix-2 decimation in time, in place.
void PowerSpectrum::transform() {
    const size_t n = values.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j |= bit;
        if (i < j) {
            std::swap(values[i], values[j]);
        }
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        const size_t stride = n / length;
        for (size_t start = 0; start < n; start += length) {
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> odd = values[start + k + length / 2] * twiddles[k * stride];
                values[start + k + length / 2] = values[start + k] - odd;
                values[start + k] += odd;
            }
        }
    }
}

}  // namespace harlix::testing
