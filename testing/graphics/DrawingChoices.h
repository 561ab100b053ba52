#pragma once

#include <cstdint>
#include <random>

namespace harlix::testing {

// Where a random drawing's choices come from: a seeded generator for the
// tests, a fuzzer's bytes for the fuzz target. Every choice is taken from 32
// bits, so that the same bits make the same drawing.
class DrawingChoices {
public:
    virtual ~DrawingChoices() = default;

    virtual uint32_t next() = 0;

    // 0 to count - 1.
    int below(int count) { return static_cast<int>(next() % static_cast<uint32_t>(count)); }
    // From low up to high.
    double between(double low, double high) { return low + (high - low) * (next() / 4294967296.0); }
    // True with the probability given.
    bool chance(double probability) { return next() < probability * 4294967296.0; }
    // One of the values.
    template <typename T, size_t N>
    const T& oneOf(const T (&values)[N]) {
        return values[below(static_cast<int>(N))];
    }
};

class SeededChoices final : public DrawingChoices {
public:
    explicit SeededChoices(uint64_t seed) : engine(seed) {}
    uint32_t next() override { return static_cast<uint32_t>(engine() >> 32); }

private:
    std::mt19937_64 engine;
};

}  // namespace harlix::testing
