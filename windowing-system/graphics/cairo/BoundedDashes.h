#pragma once

#include <cairo.h>

namespace harlix::graphics {

// While a BoundedDashes lives, a dashed stroke of the current path costs
// cairo a bounded amount of work, seen or not. cairo walks the path one dash
// at a time and makes a piece of polygon of every dash it draws: the dashes
// are lengthened as NativeRenderCommandGraphicsOutput::dashLengthening says.
// It flattens every curve of the path whole, where it passes by those of a
// stroke without dashes, and makes a piece of polygon of every line, which
// crosses as many rows of the target as the line is wide: beyond as many
// lines as the target has pixels over the rows each crosses, and beyond
// MAX_CURVE_LINES, the tolerance is raised until they take that many. The
// context's dashes and tolerance come back when it goes.
class BoundedDashes {
public:
    static constexpr double MAX_CURVE_LINES = 262144;

    explicit BoundedDashes(cairo_t* cr);
    ~BoundedDashes();
    BoundedDashes(const BoundedDashes&) = delete;
    BoundedDashes& operator=(const BoundedDashes&) = delete;

    // How many periods of the dashes run along the path as they are drawn,
    // at most; 0 without dashes.
    double periods() const { return periodsAlongPath; }

private:
    cairo_t* const cr;
    double periodsAlongPath = 0;
    bool bounded = false;
};

}  // namespace harlix::graphics
