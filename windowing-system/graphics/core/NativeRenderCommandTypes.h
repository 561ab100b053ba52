#pragma once

#include <cstdint>

// The small values that cross the drawing-output interface.

namespace harlix::graphics {

// A colour of four channels from 0 to 1.
struct NativeRenderCommandColor {
    float r;
    float g;
    float b;
    float a;

    // From 0xAARRGGBB: each byte times 1/255, in double precision, stored as float.
    static NativeRenderCommandColor fromARGB(uint32_t argb) {
        constexpr double scale = 1.0 / 255;
        return {static_cast<float>(((argb >> 16) & 0xFF) * scale),
                static_cast<float>(((argb >> 8) & 0xFF) * scale), static_cast<float>((argb & 0xFF) * scale),
                static_cast<float>((argb >> 24) * scale)};
    }

    bool operator==(const NativeRenderCommandColor&) const = default;
};

// One rectangle of a batch: its edges, not its size, and a 0xAARRGGBB colour.
struct FillRect {
    float left;
    float top;
    float right;
    float bottom;
    uint32_t argb;

    bool operator==(const FillRect&) const = default;
};

// Pixel layouts of surfaces and off-screen images.
enum BitmapFormat : int32_t {
    // 32 bits, premultiplied alpha, bytes B, G, R, A in memory.
    BITMAP_FORMAT_ARGB32 = 0,
    // The same layout with the alpha byte ignored.
    BITMAP_FORMAT_RGB24 = 1,
    // 8-bit alpha only.
    BITMAP_FORMAT_A8 = 2,
};

// Four values in the order render commands carry them; damaged and exposed
// areas of window surfaces are NativeRenderCommandRectangle<long long>.
template <class T>
struct NativeRenderCommandRectangle {
    T x;
    T y;
    T width;
    T height;

    bool operator==(const NativeRenderCommandRectangle&) const = default;
};

}  // namespace harlix::graphics
