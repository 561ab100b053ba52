#pragma once

#include <cstdint>

#include "windowing-system/graphics/core/NativeRenderCommandTypes.h"

namespace harlix::gui {

// A sonogram pixel before packing: red, green and blue from 0 to 1, and the
// shaped level that is its brightness.
struct SonogramColour {
    float red;
    float green;
    float blue;
    float level;

    bool operator==(const SonogramColour&) const = default;
};

// The colour of a shaped level s: the mix (1 - s^2) x low + s^2 x high gives
// the hue and saturation, s the value (brightness). A grey mix gives s in
// every component.
SonogramColour colourOfLevel(float s, const graphics::NativeRenderCommandColor& low,
                             const graphics::NativeRenderCommandColor& high);

// Component by component from a (t = 0) to b (t = 1).
SonogramColour interpolate(const SonogramColour& a, const SonogramColour& b, float t);

// level << 24 | red << 16 | green << 8 | blue, each component times 255
// truncated into 0..255.
uint32_t packPixel(const SonogramColour& colour);

}  // namespace harlix::gui
