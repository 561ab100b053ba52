#pragma once

#include <cstdint>

// The pixel formats that the stand-in's textures can have, with the platform's
// values. Each is a GL texture of the matching internal format.
enum MTLPixelFormat : std::uint64_t {
    MTLPixelFormatInvalid = 0,
    MTLPixelFormatRGBA8Unorm = 70,
    MTLPixelFormatRGBA8Unorm_sRGB = 71,
    MTLPixelFormatBGRA8Unorm = 80,
    MTLPixelFormatBGRA8Unorm_sRGB = 81,
};
