#pragma once

#include <cstdint>

#include "trundo/app/document/graphics-extensions/NumericDomain.h"
#include "trundo/app/gui/graphics-extensions/SpectrumResampling.h"
#include "windowing-system/graphics/core/NativeRenderCommandTypes.h"

namespace harlix::gui {

// How the sonogram maps pitches to rows and levels to colours.
struct SonogramScale {
    document::NumericDomain valueDomain;
    double valueMin;
    double valueMax;
    document::NumericDomain freqDomain;
    double freqMin;
    double freqMax;
    graphics::NativeRenderCommandColor colourLow;
    graphics::NativeRenderCommandColor colourHigh;
    double exponent;
    double offsetFraction;
};

// Writes column width - 1 of an image of height rows of width 32-bit pixels:
// for each value from the second on (from MIDI note 0 up) one pixel at the
// row of its pitch, coloured by the level found there; rows skipped between
// two successive pixels get colours between theirs. Of the values whose
// pitches share a row only the last shows, so only the first and the last of
// each row are worked out: the work follows the rows, not the values. width
// and height are at least 1.
void writeSonogramColumn(uint32_t* pixels, int width, int height, const SemitoneSpectrum& values,
                         const SonogramScale& scale);

}  // namespace harlix::gui
