#include "trundo/app/gui/graphics-extensions/SpectrumResampling.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "trundo/app/gui/graphics-extensions/ClampedConversion.h"

namespace harlix::gui {

namespace {

double frequencyOfNote(double note) {
    return 440 * std::exp2((note - 69) / 12);
}

// Where a note's frequency lies among the input bins, in single precision.
class BinPositions {
public:
    BinPositions(size_t inputs, double sampleRate)
        : twiceInputs(static_cast<float>(2 * inputs)), inverseRate(static_cast<float>(1 / sampleRate)) {}

    float of(double note) const {
        return static_cast<float>(frequencyOfNote(note)) * twiceInputs * inverseRate;
    }

private:
    float twiceInputs;
    float inverseRate;
};

}  // namespace

void resampleSpectrumToSemitones(std::vector<float>& out, std::span<const float> in, int bps,
                                 double sampleRate, bool) {
    out.clear();
    if (in.empty() || bps < 1) {
        return;
    }
    const double nyquistNote = 12 * std::log(0.5 * sampleRate / 440) / std::log(2.0) + 69;
    // A finite note is below 12,300 (the largest double's), so the count fits.
    if (!std::isfinite(nyquistNote)) {
        return;
    }
    const int64_t count = static_cast<int64_t>(std::trunc(nyquistNote)) * bps;
    if (count <= 0) {
        return;
    }
    out.resize(static_cast<size_t>(count));
    const int lastInput = static_cast<int>(std::min<size_t>(in.size() - 1, INT_MAX));
    const BinPositions positions(in.size(), sampleRate);
    const double half = static_cast<float>(0.5 / bps);
    float previous = 0;
    for (int64_t k = 0; k < count; ++k) {
        const double note = static_cast<double>(k) / bps;
        const float position = positions.of(note);
        float value;
        if (position - previous > 1) {
            // The step spans several bins: the largest of them.
            const int lo = truncateInto(std::round(positions.of(note - half)), 0, lastInput);
            const int hi = truncateInto(std::round(positions.of(note + half)), 0, lastInput);
            value = 0;
            for (int j = lo; j <= hi; ++j) {
                value = std::max(value, in[static_cast<size_t>(j)]);
            }
        } else if (lastInput == 0) {
            // A single bin has no neighbour to interpolate with.
            value = in[0];
        } else {
            const float below = std::floor(position);
            const int j = truncateInto(below, 0, lastInput - 1);
            const float f = position - below;
            value = (1 - f) * in[static_cast<size_t>(j)] + f * in[static_cast<size_t>(j) + 1];
        }
        out[static_cast<size_t>(k)] = value;
        previous = position;
    }
}

}  // namespace harlix::gui
