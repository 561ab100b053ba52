#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>

namespace harlix::graphics {

// Draws UTF-8 text with the context's scaled font at (x, y) in the colour,
// with subpixel coverage: the glyphs are rendered three times as wide into a
// per-thread 8-bit buffer, and each output pixel's red, green and blue take
// their own filtered coverage. s is the number of device pixels per user
// unit. Only the translation of the current matrix applies; the clip box
// bounds the pixels written; the alpha bytes are left alone. Draws nothing on
// a target that is not an ARGB32 or RGB24 image, nor with a font too large to
// draw (isFontSizeDrawable).
void drawText(cairo_t* cr, const char* utf8, double x, double y, double red, double green, double blue,
              double alpha, int s);

// The five filter weights for s device pixels per user unit, each times the
// coverage scale (0..256).
std::array<int, 5> subpixelFilterWeights(int s, int coverageScale);

struct SubpixelCoverage {
    int red;
    int green;
    int blue;
};

// The coverage of one output pixel from the seven coverage bytes that start
// at firstTap in a row of rowLength bytes: red weighs bytes 0 to 4, green 1
// to 5, blue 2 to 6; each sum is shifted right by 16 and limited to 256.
// Bytes past the row count as 0.
SubpixelCoverage filterSubpixelCoverage(const uint8_t* row, int rowLength, int firstTap,
                                        const std::array<int, 5>& weights);

}  // namespace harlix::graphics
