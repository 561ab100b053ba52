#pragma once

#include <png.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace windowing_test {

// Writes an opaque red PNG image of that size; answers the path.
inline std::string writePng(const std::string& path, unsigned width, unsigned height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 0xff;
        pixels[i + 3] = 0xff;
    }
    if (png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

}  // namespace windowing_test
