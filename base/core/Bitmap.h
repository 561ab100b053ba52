#pragma once

#include <cstdint>

namespace base::core {

// How convolute turns the sum under the kernel into an output byte.
enum ConvolutionMode : int32_t {
    // sum / (2^shift x 255), clamped to 0..1, raised to the power gamma, times 255.
    CONVOLUTION_SCALED_GAMMA = 0,
    // |sum >> shift|, capped at 255.
    CONVOLUTION_ABSOLUTE = 1,
};

// Convolves an 8-bit plane (height rows of width bytes, rows stride bytes
// apart) with a kernelWidth x kernelHeight kernel, row after row, whose
// element (originX, originY) lies over the output pixel. Pixels outside the
// plane count as zero. The destination has the source's geometry.
//
// Nothing is written for an empty plane, a stride below the width, a shift
// outside 0..30, an unknown mode or a missing buffer. An empty kernel fills
// the destination with what a sum of zero maps to. Destination and source
// may overlap.
void convolute(unsigned char* destination, const unsigned char* source, int width, int height, int stride,
               int kernelWidth, int kernelHeight, int shift, const short* kernel, ConvolutionMode mode,
               int originX, int originY, float gamma);

// Moves the areaWidth x areaHeight rectangle at the top-left corner of an
// image of imageWidth x imageHeight 32-bit pixels (rows without padding) by
// dx columns and dy rows, clipped to the image, to scroll it. The pixels the
// move uncovers keep their values for the caller to repaint.
//
// Nothing moves unless 0 < areaWidth <= imageWidth, 0 < areaHeight <=
// imageHeight, -areaWidth <= dx <= imageWidth and -areaHeight <= dy <=
// imageHeight.
void shift32BitPixelData(int dx, int dy, int* pixels, int areaWidth, int areaHeight, int imageWidth,
                         int imageHeight);

}  // namespace base::core
