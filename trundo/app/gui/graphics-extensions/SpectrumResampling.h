#pragma once

#include <span>
#include <vector>

namespace harlix::gui {

// Fills out with bps values per semitone from MIDI note 0 up to the Nyquist
// frequency of sampleRate, taken from in, the bins of a spectrum from 0 to
// half the sample rate. Where a step of the output spans several bins it takes
// their largest value, elsewhere it interpolates between neighbouring bins.
// Without input, or without a note below the Nyquist frequency, out is empty.
// The last parameter has no effect.
void resampleSpectrumToSemitones(std::vector<float>& out, std::span<const float> in, int bps,
                                 double sampleRate, bool);

}  // namespace harlix::gui
