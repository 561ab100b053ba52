#include "windowing-system/graphics/skia/SkiaPng.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <skia/core/SkBitmap.h>
#include <skia/core/SkData.h>
#include <skia/core/SkPixmap.h>
#include <skia/encode/SkPngEncoder.h>

#include "base/core/StringBuilder.h"
#include "windowing-system/graphics/skia/SkiaLog.h"

namespace harlix::graphics {

namespace {

bool failed(const char* path, const char* what) {
    logSkia(base::core::LOG_ERROR,
            base::core::StringBuilder("Couldn't write PNG file ") + path + ": " + what);
    return false;
}

}  // namespace

bool saveSkiaSurfaceToPng(SkSurface& surface, const char* path) {
    SkPixmap pixels;
    SkBitmap readBack;
    if (!surface.peekPixels(&pixels)) {
        // GPU pixels are read back first.
        if (!readBack.tryAllocPixels(surface.imageInfo()) || !surface.readPixels(readBack, 0, 0) ||
            !readBack.peekPixels(&pixels)) {
            return failed(path, "the pixels could not be read");
        }
    }
    const sk_sp<SkData> encoded = SkPngEncoder::Encode(pixels, SkPngEncoder::Options());
    if (!encoded) {
        return failed(path, "the pixels could not be encoded");
    }
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return failed(path, std::strerror(errno));
    }
    const bool written = std::fwrite(encoded->data(), 1, encoded->size(), file) == encoded->size();
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        // A partial file would pass for a picture.
        std::remove(path);
        return failed(path, std::strerror(written ? errno : writeError));
    }
    return true;
}

}  // namespace harlix::graphics
