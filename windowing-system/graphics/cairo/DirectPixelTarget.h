#pragma once

#include <cairo.h>

#include <cstdint>

namespace harlix::graphics {

// The target image of a cairo context, opened for writing 32-bit pixels
// (0xAARRGGBB words) straight into its memory. Only ARGB32 and RGB24 image
// surfaces are opened; any other target reads as 0 x 0, so nothing is drawn.
// cairo must not hold pending drawing while the memory is written, and must
// learn afterwards that the memory changed: a target that is opened is
// flushed first and marked dirty when closed, also when drawing ends with an
// exception. Any other target is left alone: cairo asserts that a surface
// marked dirty was flushed.
class DirectPixelTarget {
public:
    explicit DirectPixelTarget(cairo_t* cr);
    ~DirectPixelTarget() {
        if (data != nullptr) {
            cairo_surface_mark_dirty(surface);
        }
    }
    DirectPixelTarget(const DirectPixelTarget&) = delete;
    DirectPixelTarget& operator=(const DirectPixelTarget&) = delete;

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(data + static_cast<long>(y) * stride); }

private:
    cairo_surface_t* const surface;
    unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// v truncated toward zero and limited to low..high; NaN gives low.
template <class T>
long long truncateInto(T v, long long low, long long high) {
    if (!(v > static_cast<T>(low))) {
        return low;
    }
    if (v >= static_cast<T>(high)) {
        return high;
    }
    return static_cast<long long>(v);
}

// Each of red, green and blue becomes (source x coverage + destination x
// (256 - coverage)) >> 8; the alpha byte becomes 255. coverage is 0..256.
inline uint32_t blendOpaque(uint32_t destination, uint32_t source, uint32_t coverage) {
    const uint32_t rest = 256 - coverage;
    const uint32_t r = (((source >> 16) & 0xFF) * coverage + ((destination >> 16) & 0xFF) * rest) >> 8;
    const uint32_t g = (((source >> 8) & 0xFF) * coverage + ((destination >> 8) & 0xFF) * rest) >> 8;
    const uint32_t b = ((source & 0xFF) * coverage + (destination & 0xFF) * rest) >> 8;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

}  // namespace harlix::graphics
