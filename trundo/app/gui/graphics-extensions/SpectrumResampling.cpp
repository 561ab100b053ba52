#include "trundo/app/gui/graphics-extensions/SpectrumResampling.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "trundo/app/gui/graphics-extensions/ClampedConversion.h"

namespace harlix::gui {

namespace {

double frequencyOfNote(double note) {
    return 440 * std::exp2((note - 69) / 12);
}

}  // namespace

SemitoneSpectrum::SemitoneSpectrum(std::span<const float> bins, int bps, double sampleRate)
    : bins(bins),
      bps(bps),
      twiceBins(static_cast<float>(2 * bins.size())),
      inverseRate(static_cast<float>(1 / sampleRate)),
      half(static_cast<float>(0.5 / bps)),
      lastBin(static_cast<int>(std::min<size_t>(bins.empty() ? 0 : bins.size() - 1, INT_MAX))) {
    if (bins.empty() || bps < 1) {
        return;
    }
    const double nyquistNote = 12 * std::log(0.5 * sampleRate / 440) / std::log(2.0) + 69;
    // A finite note is below 12,300 (the largest double's), so the count fits.
    if (std::isfinite(nyquistNote) && nyquistNote >= 1) {
        count = static_cast<int64_t>(std::trunc(nyquistNote)) * bps;
    }
}

float SemitoneSpectrum::operator[](int64_t k) const {
    return valueBetween(k, k == 0 ? 0 : positionAt(k - 1), positionAt(k));
}

float SemitoneSpectrum::Walk::operator[](int64_t k) {
    if (k != read) {
        const float previous = k == read + 1 ? position : k == 0 ? 0 : spectrum.positionAt(k - 1);
        position = spectrum.positionAt(k);
        value = spectrum.valueBetween(k, previous, position);
        read = k;
    }
    return value;
}

float SemitoneSpectrum::positionAt(int64_t k) const {
    return positionOf(static_cast<double>(k) / bps);
}

float SemitoneSpectrum::valueBetween(int64_t k, float previous, float position) const {
    if (position - previous > 1) {
        return largestBinAround(static_cast<double>(k) / bps);
    }
    return interpolatedBinAt(position);
}

float SemitoneSpectrum::positionOf(double note) const {
    return static_cast<float>(frequencyOfNote(note)) * twiceBins * inverseRate;
}

float SemitoneSpectrum::largestBinAround(double note) const {
    const int lo = truncateInto(std::round(positionOf(note - half)), 0, lastBin);
    const int hi = truncateInto(std::round(positionOf(note + half)), 0, lastBin);
    float value = 0;
    for (int j = lo; j <= hi; ++j) {
        value = std::max(value, bins[static_cast<size_t>(j)]);
    }
    return value;
}

float SemitoneSpectrum::interpolatedBinAt(float position) const {
    // A single bin has no neighbour to interpolate with.
    if (lastBin == 0) {
        return bins[0];
    }
    const float below = std::floor(position);
    const int j = truncateInto(below, 0, lastBin - 1);
    const float f = position - below;
    return (1 - f) * bins[static_cast<size_t>(j)] + f * bins[static_cast<size_t>(j) + 1];
}

int valuesPerSemitone(int rows, double semitoneSpan) {
    return truncateInto(std::ceil(static_cast<float>(rows / semitoneSpan)), 1, rows);
}

}  // namespace harlix::gui
