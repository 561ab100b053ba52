#pragma once

namespace harlix::graphics {

struct ArcAngles {
    double start;
    double end;
};

// The angles to hand cairo for an arc from start to end. The sweep, in the
// arc's own direction, keeps at most two full turns: a longer sweep only goes
// round the same circle again (cairo would lay down up to 65,536 turns and
// take minutes to stroke them), and keeping the turns' parity keeps what the
// even-odd rule fills. Sweeps of two turns or less, and against the arc's
// direction (which cairo folds into one turn itself), are kept as they are.
// A finite start is taken within one turn of zero: at angles so large that
// half a sweep cannot be told from them, cairo halves the sweep forever.
ArcAngles arcWithinTwoTurns(double start, double end);
ArcAngles arcNegativeWithinTwoTurns(double start, double end);

}  // namespace harlix::graphics
