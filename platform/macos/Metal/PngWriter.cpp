#include <png.h>

#include <cstdio>
#include <cstring>

#include "standin/MetalControl.h"

namespace standin::metal {

bool writePng(const PresentedFrame& frame, const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = frame.width;
    image.height = frame.height;
    image.format = PNG_FORMAT_BGRA;
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, frame.bgra.data(), 0, nullptr) != 0;
    if (!written) {
        std::fprintf(stderr, "Metal stand-in: %s not written: %s\n", path.c_str(), image.message);
        std::remove(path.c_str());
    }
    png_image_free(&image);
    return written;
}

}  // namespace standin::metal
