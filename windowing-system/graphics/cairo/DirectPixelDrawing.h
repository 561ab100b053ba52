#pragma once

#include <cairo.h>

#include <vector>

#include "base/core/MemoryInputStream.h"
#include "windowing-system/graphics/core/NativeRenderCommandTypes.h"

// Drawing that bypasses cairo and writes the target image's 32-bit pixels
// with integer arithmetic: only the translation of the current transformation
// counts, the clip does not. Colours are 0xAARRGGBB, used unadjusted.
namespace harlix::graphics {

// Each rectangle by its edges, plain stores for opaque colours, else blended
// by alpha to an opaque pixel.
void fillRectanglesDirectly(cairo_t* cr, const std::vector<FillRect>& rectangles);

// One integer rectangle, always blended by alpha (no plain store).
void fillRectangleDirectly(cairo_t* cr, long long x, long long y, int width, int height, uint32_t argb);

// Reads the waveform operands of render command 65 after the first five from
// the stream, all of them whatever is visible, and draws the visible columns.
void paintWaveformDirectly(cairo_t* cr, long long x, long long y, int width, int height, int oversampling,
                           base::core::MemoryInputStream& stream);

}  // namespace harlix::graphics
