#include "windowing-system/graphics/cairo/ArcSweep.h"

#include <cmath>
#include <numbers>

namespace harlix::graphics {

namespace {

constexpr double TURN = 2 * std::numbers::pi;

// The sweep's length kept: the part short of a whole turn, plus one or two
// whole turns of the sweep's parity. The remainder of two turns holds both,
// and fmod gives it exactly at any length.
double lengthWithinTwoTurns(double length) {
    if (!(length > 2 * TURN) || std::isinf(length)) {
        return length;
    }
    const double withinTwoTurns = std::fmod(length, 2 * TURN);
    return withinTwoTurns >= TURN ? withinTwoTurns : 2 * TURN + withinTwoTurns;
}

// The same direction on the circle, within one turn of zero (fmod is exact).
double withinOneTurn(double angle) {
    return std::isfinite(angle) ? std::fmod(angle, TURN) : angle;
}

}  // namespace

ArcAngles arcWithinTwoTurns(double start, double end) {
    const double from = withinOneTurn(start);
    return {from, from + lengthWithinTwoTurns(end - start)};
}

ArcAngles arcNegativeWithinTwoTurns(double start, double end) {
    const double from = withinOneTurn(start);
    return {from, from - lengthWithinTwoTurns(start - end)};
}

}  // namespace harlix::graphics
