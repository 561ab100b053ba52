#include "windowing-system/graphics/cairo/BoundedLineWidth.h"

#include <algorithm>
#include <cmath>

namespace harlix::graphics {

namespace {

// How much the transform stretches the direction it stretches least: its
// smallest singular value, the determinant over the largest.
double smallestStretch(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double squares = m.xx * m.xx + m.xy * m.xy + m.yx * m.yx + m.yy * m.yy;
    const double determinant = std::fabs(m.xx * m.yy - m.xy * m.yx);
    const double largest = std::sqrt(
            (squares + std::sqrt(std::max(0.0, squares * squares - 4 * determinant * determinant))) / 2);
    return largest > 0 ? determinant / largest : 0;
}

}  // namespace

BoundedLineWidth::BoundedLineWidth(cairo_t* cr) : cr(cr) {
    const double widest = WIDEST_LINE_PIXELS / smallestStretch(cr);
    if (!(cairo_get_line_width(cr) > widest)) {
        return;
    }
    cairo_save(cr);
    cairo_set_line_width(cr, widest);
    narrowed = true;
}

BoundedLineWidth::~BoundedLineWidth() {
    if (narrowed) {
        cairo_restore(cr);
    }
}

}  // namespace harlix::graphics
