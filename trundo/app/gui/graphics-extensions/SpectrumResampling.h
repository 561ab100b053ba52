#pragma once

#include <cstdint>
#include <span>

namespace harlix::gui {

// The bins of a spectrum from 0 to half the sample rate, read as bps values
// per semitone from MIDI note 0 up to the Nyquist frequency. Each value is
// worked out on its own, from its pitch and the one before it, so that a
// column takes only the values it shows: a high sample rate makes millions
// of them. A Walk reads them in rising order and keeps the last position, so
// that no position is worked out twice.
class SemitoneSpectrum {
public:
    // bps is at least 1. The bins must outlive the object.
    SemitoneSpectrum(std::span<const float> bins, int bps, double sampleRate);

    // bps values per semitone up to the Nyquist note; none without bins or
    // without a note below the Nyquist frequency.
    int64_t size() const { return count; }
    int valuesPerSemitone() const { return bps; }
    // Value k, 0 <= k < size(): where the step from value k - 1 spans several
    // bins, the largest bin within half a step of its pitch; elsewhere
    // interpolated between the two bins around it.
    float operator[](int64_t k) const;

    // The values as operator[] gives them, keeping the last one read and its
    // position: read at rising indices, no position is worked out twice. The
    // spectrum must outlive the walk.
    class Walk {
    public:
        explicit Walk(const SemitoneSpectrum& spectrum) : spectrum(spectrum) {}
        float operator[](int64_t k);

    private:
        const SemitoneSpectrum& spectrum;
        // The last value read, at index `read`, and its position.
        int64_t read = -1;
        float position = 0;
        float value = 0;
    };

private:
    // Value k's position among the bins, and value k from it and the position
    // of value k - 1.
    float positionAt(int64_t k) const;
    float valueBetween(int64_t k, float previous, float position) const;
    // Where a note's frequency lies among the bins, in single precision.
    float positionOf(double note) const;
    float largestBinAround(double note) const;
    float interpolatedBinAt(float position) const;

    std::span<const float> bins;
    int bps;
    float twiceBins;
    float inverseRate;
    // Half a step, in semitones.
    double half;
    int lastBin;
    int64_t count = 0;
};

// How many values per semitone `rows` rows showing semitoneSpan semitones
// take: at least one a row, the quotient rounded to single precision and then
// up; at least 1, and no more than there are rows.
int valuesPerSemitone(int rows, double semitoneSpan);

}  // namespace harlix::gui
