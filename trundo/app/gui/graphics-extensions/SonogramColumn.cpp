#include "trundo/app/gui/graphics-extensions/SonogramColumn.h"

#include <algorithm>
#include <cmath>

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

    // The row of index i's pitch (semitone i / bps above MIDI note 0), from 0
    // at freqMax to height - 1 at freqMin, in single precision.
    float rowOf(size_t i) const {
        const double frequency = 440 * std::exp2((static_cast<double>(i) / bps - 69) / 12);
        const double f = document::fromLinear(scale.freqDomain, frequency);
        const double position = scale.freqMax == scale.freqMin
                                        ? 1
                                        : 1 - (f - scale.freqMin) / (scale.freqMax - scale.freqMin);
        const double row = position * height;
        // NaN gives the top row.
        return static_cast<float>(row > 0 ? std::min(row, height - 1.0) : 0);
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

void writeSonogramColumn(uint32_t* pixels, int width, int height, std::span<const float> resampled, int bps,
                         const SonogramScale& scale) {
    const ColumnMapping mapping(height, bps, scale);
    uint32_t* column = pixels + (width - 1);
    auto at = [&](int row) -> uint32_t& {
        return column[static_cast<size_t>(row) * static_cast<size_t>(width)];
    };
    int previousRow = 0;
    SonogramColour previous{0, 0, 0, 0};
    for (size_t i = 1; i < resampled.size(); ++i) {
        const float rowF = mapping.rowOf(i);
        const int row = floorInto(rowF, 0, height - 1);
        const float frac = rowF - static_cast<float>(row);
        const float v = (1 - frac) * resampled[i - 1] + frac * resampled[i];
        const SonogramColour colour = colourOfLevel(mapping.shape(v), scale.colourLow, scale.colourHigh);
        at(row) = packPixel(colour);
        const int gap = previousRow - row;
        if (gap >= 2) {
            for (int r = previousRow; r > row; --r) {
                const float t = static_cast<float>(previousRow - r + 1) / static_cast<float>(gap);
                at(r) = packPixel(interpolate(previous, colour, t));
            }
        }
        previousRow = row;
        previous = colour;
    }
}

}  // namespace harlix::gui
