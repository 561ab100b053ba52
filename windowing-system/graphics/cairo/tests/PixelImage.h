/*
 * Gives tests an image to draw on with cairo and ways to look at the result: single pixels, all of
 * them as one vector, or a text map that shows shapes in a failure message. Everything works on
 * the one surface that the object owns, and the readers flush it first so that they see finished
 * drawing. Pixels are taken as 32-bit words, so they can be read only from formats of that size.
 */
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/PixelsApart.h"

namespace harlix::testing {

// A cairo image surface in memory, filled with one 32-bit pixel value, whose
// pixels tests read back as 0xAARRGGBB words.
class PixelImage {
public:
    PixelImage(int width, int height, uint32_t fill = 0, cairo_format_t format = CAIRO_FORMAT_ARGB32)
        : surface(cairo_image_surface_create(format, width, height)) {
        // For other formats the fill value is ignored and the pixels stay zero, as cairo creates
        // them.
        if (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) {
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    at(x, y) = fill;
                }
            }
            // Tells cairo that its memory was written directly, so that it drops anything it
            // remembers of the old contents.
            cairo_surface_mark_dirty(surface);
        }
    }
    ~PixelImage() { cairo_surface_destroy(surface); }
    PixelImage(const PixelImage&) = delete;
    PixelImage& operator=(const PixelImage&) = delete;

    // The position is not checked against the size. In an image 32 wide, whose stride is 128
    // bytes, (3, 2) is word 3 of the row at byte 256.
    uint32_t& at(int x, int y) const {
        cairo_surface_flush(surface);
        unsigned char* row =
                cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<uint32_t*>(row)[x];
    }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // Every pixel, row by row.
    std::vector<uint32_t> pixels() const {
        cairo_surface_flush(surface);
        std::vector<uint32_t> all;
        all.reserve(static_cast<size_t>(width()) * height());
        for (int y = 0; y < height(); ++y) {
            // The stride is in bytes, so it is added to the byte pointer before the cast to words.
            const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                                y * cairo_image_surface_get_stride(surface));
            all.insert(all.end(), row, row + width());
        }
        return all;
    }

    // One string per row: '#' where the pixel is `marked`, '.' where it is
    // `background`, '?' elsewhere.
    std::vector<std::string> map(uint32_t marked, uint32_t background) const {
        std::vector<std::string> rows;
        for (int y = 0; y < height(); ++y) {
            std::string row;
            for (int x = 0; x < width(); ++x) {
                const uint32_t pixel = at(x, y);
                // The marked colour is tested first, so it wins if both colours are the same.
                row += pixel == marked ? '#' : pixel == background ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Public so that tests can create contexts and outputs on it. The image keeps its own
    // reference and releases it in the destructor, so users must not destroy the surface through
    // this pointer.
    cairo_surface_t* const surface;
};

}  // namespace harlix::testing
