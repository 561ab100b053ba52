#include "trundo/app/gui/graphics-extensions/SonogramColumn.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "trundo/app/gui/graphics-extensions/ClampedConversion.h"
#include "trundo/app/gui/graphics-extensions/SonogramColour.h"

namespace harlix::gui {

namespace {

// Raising to a larger power shows nothing more and would only cost time.
constexpr int MAX_CONTRAST_POWER = 1024;

// value limited to low..high, low first; NaN stays NaN.
double limit(double value, double low, double high) {
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}

class ColumnMapping {
public:
    ColumnMapping(int height, int bps, const SonogramScale& scale) : height(height), bps(bps), scale(scale) {
        const auto contrast = static_cast<float>(scale.exponent);
        power = contrast > 1 ? truncateInto(std::ceil(contrast), 2, MAX_CONTRAST_POWER) : 1;
    }

    // Where index i's pitch (semitone i / bps above MIDI note 0) lies, from 0
    // at freqMax to height - 1 at freqMin, in single precision.
    float rowOf(int64_t i) const {
        const double frequency = 440 * std::exp2((static_cast<double>(i) / bps - 69) / 12);
        const double f = document::fromLinear(scale.freqDomain, frequency);
        const double position = scale.freqMax == scale.freqMin
                                        ? 1
                                        : 1 - (f - scale.freqMin) / (scale.freqMax - scale.freqMin);
        const double row = position * height;
        // NaN gives the top row.
        return static_cast<float>(row > 0 ? std::min(row, height - 1.0) : 0);
    }
    int rowIndexOf(int64_t i) const { return floorInto(rowOf(i), 0, height - 1); }

    // The last index from `first` on (and before `end`) whose pitch lies on
    // `row`, the row of `first`. Every domain maps the rising pitches onto
    // the rows in one direction, so the indices of a row follow one another:
    // found by doubling steps, then halving them.
    int64_t lastIndexOnRow(int64_t first, int row, int64_t end) const {
        int64_t on = first;
        int64_t step = 1;
        while (step < end - on && rowIndexOf(on + step) == row) {
            on += step;
            step *= 2;
        }
        int64_t off = std::min(on + step, end);
        while (off - on > 1) {
            const int64_t middle = on + (off - on) / 2;
            if (rowIndexOf(middle) == row) {
                on = middle;
            } else {
                off = middle;
            }
        }
        return on;
    }

    // The level v normalised to the value range, with its contrast.
    float shape(float v) const {
        const double level = limit(document::fromLinear(scale.valueDomain, v) +
                                           scale.offsetFraction * (scale.valueMax - scale.valueMin),
                                   scale.valueMin, scale.valueMax);
        const double u = (level - scale.valueMin) / (scale.valueMax - scale.valueMin);
        double shaped = u;
        for (int k = 1; k < power; ++k) {
            shaped *= u;
        }
        return static_cast<float>(shaped);
    }

private:
    int height;
    int bps;
    const SonogramScale& scale;
    int power;
};

}  // namespace

void writeSonogramColumn(uint32_t* pixels, int width, int height, const SemitoneSpectrum& values,
                         const SonogramScale& scale) {
    const ColumnMapping mapping(height, values.valuesPerSemitone(), scale);
    uint32_t* column = pixels + (width - 1);
    auto at = [&](int row) -> uint32_t& {
        return column[static_cast<size_t>(row) * static_cast<size_t>(width)];
    };
    // The indices rise, and value i - 1 is most often the one read last.
    SemitoneSpectrum::Walk walk(values);
    // Index i's pixel: on the row of its pitch, the level between the values
    // i - 1 and i as far between them as the row's fraction.
    auto pixelOf = [&](int64_t i) {
        const float rowF = mapping.rowOf(i);
        const int row = floorInto(rowF, 0, height - 1);
        const float frac = rowF - static_cast<float>(row);
        const float before = walk[i - 1];
        const float v = (1 - frac) * before + frac * walk[i];
        return std::pair(row, colourOfLevel(mapping.shape(v), scale.colourLow, scale.colourHigh));
    };
    int previousRow = 0;
    SonogramColour previous{0, 0, 0, 0};
    for (int64_t i = 1; i < values.size();) {
        auto [row, colour] = pixelOf(i);
        at(row) = packPixel(colour);
        const int gap = previousRow - row;
        if (gap >= 2) {
            for (int r = previousRow; r > row; --r) {
                const float t = static_cast<float>(previousRow - r + 1) / static_cast<float>(gap);
                at(r) = packPixel(interpolate(previous, colour, t));
            }
        }
        // The later indices of the row write only its pixel, each over the last.
        const int64_t last = mapping.lastIndexOnRow(i, row, values.size());
        if (last > i) {
            colour = pixelOf(last).second;
            at(row) = packPixel(colour);
        }
        previousRow = row;
        previous = colour;
        i = last + 1;
    }
}

}  // namespace harlix::gui
