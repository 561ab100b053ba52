#include "windowing-system/graphics/cairo/ArcSweep.h"

#include <cmath>
#include <numbers>

namespace harlix::graphics {

namespace {

constexpr double TURN = 2 * std::numbers::pi;

// The sweep's length kept: the part short of a whole turn, plus one or two
// whole turns of the sweep's parity.
double lengthWithinTwoTurns(double length) {
    if (!(length > 2 * TURN) || std::isinf(length)) {
        return length;
    }
    const double turns = std::floor(length / TURN);
    const double rest = length - turns * TURN;
    return (std::fmod(turns, 2.0) == 0.0 ? 2 * TURN : TURN) + rest;
}

}  // namespace

double arcEndWithinTwoTurns(double start, double end) {
    return start + lengthWithinTwoTurns(end - start);
}

double arcNegativeEndWithinTwoTurns(double start, double end) {
    return start - lengthWithinTwoTurns(start - end);
}

}  // namespace harlix::graphics
