#pragma once

#include <complex>
#include <span>
#include <vector>

namespace harlix::testing {

// The power spectrum of blocks of N real samples (N a power of two) under a
// Hann window, scaled so that a sine of amplitude A centred on a bin gives
// that bin the power A^2.
class PowerSpectrum {
public:
    explicit PowerSpectrum(int log2Size);

    size_t size() const { return window.size(); }
    // N samples in, N / 2 + 1 powers out (bins 0 to N / 2).
    void analyse(std::span<const float> samples, std::vector<float>& powers);

private:
    void transform();

    std::vector<float> window;
    std::vector<std::complex<double>> twiddles;
    std::vector<std::complex<double>> values;
    double scale;
};

}  // namespace harlix::testing
