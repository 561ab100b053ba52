#include "windowing-system/graphics/cairo/SubpixelText.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "windowing-system/graphics/cairo/DirectPixelTarget.h"
#include "windowing-system/graphics/cairo/DrawableFontSize.h"

namespace harlix::graphics {
namespace {

// One byte of coverage per third of an output pixel, for text up to 5120
// pixels wide and 256 high.
constexpr int MAX_TEXT_COLUMNS = 5120;
constexpr int BUFFER_WIDTH = 3 * MAX_TEXT_COLUMNS;
constexpr int BUFFER_HEIGHT = 256;

// The coverage buffer of the calling thread, made on its first text and kept
// until the thread ends. cairo keeps an error of a context or surface for
// good (a font refusing its text passes its error on to the context it is
// set on), so a buffer in error is made again before it is used.
class FontRenderingBackBuffer {
public:
    FontRenderingBackBuffer() { create(); }
    ~FontRenderingBackBuffer() { destroy(); }
    FontRenderingBackBuffer(const FontRenderingBackBuffer&) = delete;
    FontRenderingBackBuffer& operator=(const FontRenderingBackBuffer&) = delete;

    static FontRenderingBackBuffer& forThisThread() {
        thread_local FontRenderingBackBuffer buffer;
        if (cairo_status(buffer.cr) != CAIRO_STATUS_SUCCESS) {
            buffer.destroy();
            buffer.create();
        }
        return buffer;
    }

    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;

private:
    void create() {
        surface = cairo_image_surface_create(CAIRO_FORMAT_A8, BUFFER_WIDTH, BUFFER_HEIGHT);
        cr = cairo_create(surface);
    }
    void destroy() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

uint32_t blendChannel(uint32_t destination, uint32_t colour, int coverage) {
    return (colour * coverage + destination * (256 - coverage)) >> 8;
}

int toColourByte(double component) {
    return static_cast<int>(truncateInto(component * 255, 0, 255));
}

}  // namespace

std::array<int, 5> subpixelFilterWeights(int s, int coverageScale) {
    std::array<int, 5> weights =
            s == 1 ? std::array<int, 5>{32, 76, 100, 76, 32} : std::array<int, 5>{32, 56, 80, 56, 32};
    for (int& weight : weights) {
        weight *= coverageScale;
    }
    return weights;
}

SubpixelCoverage filterSubpixelCoverage(const uint8_t* row, int rowLength, int firstTap,
                                        const std::array<int, 5>& weights) {
    std::array<int, 7> taps{};
    for (int i = 0; i < 7; ++i) {
        const int at = firstTap + i;
        taps[i] = at >= 0 && at < rowLength ? row[at] : 0;
    }
    auto filtered = [&](int from) {
        int sum = 0;
        for (int i = 0; i < 5; ++i) {
            sum += taps[from + i] * weights[i];
        }
        return std::min(sum >> 16, 256);
    };
    return {filtered(0), filtered(1), filtered(2)};
}

void drawText(cairo_t* cr, const char* utf8, double x, double y, double red, double green, double blue,
              double alpha, int s) {
    if (!isFontSizeDrawable(cr)) {
        return;
    }
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    if (font == nullptr || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
        cairo_set_source_rgba(cr, red, green, blue, alpha);
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, utf8);
        return;
    }

    FontRenderingBackBuffer& buffer = FontRenderingBackBuffer::forThisThread();
    cairo_text_extents_t te;
    cairo_font_extents_t fe;
    cairo_scaled_font_text_extents(font, utf8, &te);
    cairo_scaled_font_extents(font, &fe);
    const double w0 = te.x_bearing + te.width;
    const int cols = static_cast<int>(std::min<double>(std::ceil(w0) + 1, MAX_TEXT_COLUMNS));
    const int rows = static_cast<int>(std::min<double>(std::ceil(fe.ascent + fe.descent), BUFFER_HEIGHT));
    const double inv = 1.0 / s;
    cairo_save(buffer.cr);
    cairo_scale(buffer.cr, 3.0 * s, s);
    cairo_set_operator(buffer.cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_scaled_font(buffer.cr, font);
    // Three times as wide, the font may be too large where it was not.
    if (!isFontSizeDrawable(buffer.cr)) {
        cairo_restore(buffer.cr);
        return;
    }
    cairo_set_source_rgba(buffer.cr, 0, 0, 0, 0);
    cairo_rectangle(buffer.cr, 0, 0, 3 * inv + std::ceil(3 * w0) + 3 + 6, rows);
    cairo_fill(buffer.cr);
    // The text origin lies 6 coverage columns from the left edge.
    cairo_set_source_rgba(buffer.cr, 1, 1, 1, 1);
    cairo_move_to(buffer.cr, 2 * inv, fe.ascent);
    cairo_show_text(buffer.cr, utf8);
    cairo_restore(buffer.cr);
    cairo_surface_flush(buffer.surface);

    DirectPixelTarget target(cr);
    const long long x0 = truncateInto(x - 1, INT_MIN, INT_MAX);
    const double top = y - s * fe.ascent;
    const long long areaWidth = static_cast<long long>(cols) * s;
    const long long areaHeight = static_cast<long long>(rows) * s;
    double clipX1 = 0;
    double clipY1 = 0;
    double clipX2 = 0;
    double clipY2 = 0;
    cairo_clip_extents(cr, &clipX1, &clipY1, &clipX2, &clipY2);
    const long long clipLeft = truncateInto(clipX1, INT_MIN, INT_MAX);
    const long long clipTop = truncateInto(clipY1, INT_MIN, INT_MAX);
    const long long clipRight = truncateInto(clipX2, INT_MIN, INT_MAX);
    const long long clipBottom = truncateInto(clipY2, INT_MIN, INT_MAX);
    const long long firstColumn = std::clamp(x0, clipLeft, clipRight);
    const long long endColumn = std::clamp(x0 + areaWidth, clipLeft, clipRight);
    const long long firstRow = std::clamp(truncateInto(top, INT_MIN, INT_MAX), clipTop, clipBottom);
    const long long endRow =
            std::clamp(truncateInto(top + areaHeight, INT_MIN, INT_MAX), clipTop, clipBottom);

    const uint32_t r = toColourByte(red);
    const uint32_t g = toColourByte(green);
    const uint32_t b = toColourByte(blue);
    const auto weights = subpixelFilterWeights(s, static_cast<int>(truncateInto(alpha * 256, 0, 256)));
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    const unsigned char* coverage = cairo_image_surface_get_data(buffer.surface);
    const int coverageStride = cairo_image_surface_get_stride(buffer.surface);

    for (long long yy = firstRow; yy < endRow; ++yy) {
        const long long deviceY = truncateInto(yy + matrix.y0, INT_MIN, INT_MAX);
        const long long bufferRow = truncateInto(yy - top, INT_MIN, INT_MAX);
        if (deviceY < 0 || deviceY >= target.getHeight() || bufferRow < 0 || bufferRow >= BUFFER_HEIGHT) {
            continue;
        }
        const uint8_t* row = coverage + bufferRow * coverageStride;
        uint32_t* pixels = target.row(static_cast<int>(deviceY));
        for (long long xx = firstColumn; xx < endColumn; ++xx) {
            const long long deviceX = truncateInto(xx + matrix.x0, INT_MIN, INT_MAX);
            if (deviceX < 0 || deviceX >= target.getWidth()) {
                continue;
            }
            const long long firstTap = 3 * (xx - x0) + 1;
            if (firstTap >= BUFFER_WIDTH) {
                break;
            }
            const SubpixelCoverage c =
                    filterSubpixelCoverage(row, BUFFER_WIDTH, static_cast<int>(firstTap), weights);
            if (c.red == 0 && c.green == 0 && c.blue == 0) {
                continue;
            }
            const uint32_t pixel = pixels[deviceX];
            pixels[deviceX] = (pixel & 0xFF000000u) | blendChannel((pixel >> 16) & 0xFF, r, c.red) << 16 |
                              blendChannel((pixel >> 8) & 0xFF, g, c.green) << 8 |
                              blendChannel(pixel & 0xFF, b, c.blue);
        }
    }
}

}  // namespace harlix::graphics
