#include "windowing-system/graphics/cairo/CairoEnumerations.h"

#include <cairo.h>

#include <string>

#include "base/core/Log.h"
#include "base/core/StringBuilder.h"

namespace harlix::graphics {
namespace {

bool inRange(long long value, long long last) {
    return value >= 0 && value <= last;
}

}  // namespace

bool isCairoOperator(long long value) {
    return inRange(value, CAIRO_OPERATOR_HSL_LUMINOSITY);
}

bool isCairoLineCap(long long value) {
    return inRange(value, CAIRO_LINE_CAP_SQUARE);
}

bool isCairoLineJoin(long long value) {
    return inRange(value, CAIRO_LINE_JOIN_BEVEL);
}

bool isCairoFillRule(long long value) {
    return inRange(value, CAIRO_FILL_RULE_EVEN_ODD);
}

bool isCairoAntialias(long long value) {
    return inRange(value, CAIRO_ANTIALIAS_BEST);
}

bool isCairoFilter(long long value) {
    return inRange(value, CAIRO_FILTER_GAUSSIAN);
}

bool isCairoHintMetrics(long long value) {
    return inRange(value, CAIRO_HINT_METRICS_ON);
}

bool isCairoHintStyle(long long value) {
    return inRange(value, CAIRO_HINT_STYLE_FULL);
}

bool isCairoSubpixelOrder(long long value) {
    return inRange(value, CAIRO_SUBPIXEL_ORDER_VBGR);
}

void logIgnoredCairoValue(const char* setting, long long value) {
    base::core::log("graphics", base::core::LOG_WARNING,
                    base::core::StringBuilder("Ignored ") + setting + " " + std::to_string(value).c_str() +
                            ": not a value cairo knows");
}

}  // namespace harlix::graphics
