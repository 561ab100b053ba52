#include "trundo/app/gui/graphics-extensions/SonogramColour.h"

#include <algorithm>
#include <cmath>

#include "trundo/app/gui/graphics-extensions/ClampedConversion.h"

namespace harlix::gui {

namespace {

// Hue in degrees, saturation and value back to red, green and blue.
SonogramColour fromHsv(float hue, float saturation, float value) {
    const float sector = std::floor(hue / 60);
    const float e = hue / 60 - sector;
    const float p = value * (1 - saturation);
    const float q = value * (1 - saturation * e);
    const float t = value * (1 - saturation * (1 - e));
    switch (truncateInto(sector, 0, 6)) {
        case 0:
        case 6:
            return {value, t, p, value};
        case 1:
            return {q, value, p, value};
        case 2:
            return {p, value, t, value};
        case 3:
            return {p, q, value, value};
        case 4:
            return {t, p, value, value};
        default:
            return {value, p, q, value};
    }
}

uint32_t byteOf(float component) {
    return static_cast<uint32_t>(truncateInto(component * 255, 0, 255));
}

}  // namespace

SonogramColour colourOfLevel(float s, const graphics::NativeRenderCommandColor& low,
                             const graphics::NativeRenderCommandColor& high) {
    const float weight = s * s;
    const float r = (1 - weight) * low.r + weight * high.r;
    const float g = (1 - weight) * low.g + weight * high.g;
    const float b = (1 - weight) * low.b + weight * high.b;
    const float largest = std::max({r, g, b});
    const float spread = largest - std::min({r, g, b});
    if (largest == 0 || spread == 0) {
        return {s, s, s, s};
    }
    float h;
    if (largest == r) {
        h = (g - b) / spread;
    } else if (largest == g) {
        h = (b - r) / spread + 2;
    } else {
        h = (r - g) / spread + 4;
    }
    float hue = 60 * h;
    if (hue < 0) {
        hue += 360;
    }
    return fromHsv(hue, spread / largest, s);
}

SonogramColour interpolate(const SonogramColour& a, const SonogramColour& b, float t) {
    auto mix = [t](float from, float to) { return (1 - t) * from + t * to; };
    return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue), mix(a.level, b.level)};
}

uint32_t packPixel(const SonogramColour& colour) {
    return byteOf(colour.level) << 24 | byteOf(colour.red) << 16 | byteOf(colour.green) << 8 |
           byteOf(colour.blue);
}

}  // namespace harlix::gui
