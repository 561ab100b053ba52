#pragma once

namespace harlix::graphics {

// The end angle of an arc from start to end whose sweep, in the arc's own
// direction, keeps at most two full turns: a longer sweep only goes round the
// same circle again (cairo would lay down up to 65,536 turns and take minutes
// to stroke them), and keeping the turns' parity keeps what the even-odd rule
// fills. Sweeps of two turns or less, and against the arc's direction (which
// cairo folds into one turn itself), are left as they are.
double arcEndWithinTwoTurns(double start, double end);
double arcNegativeEndWithinTwoTurns(double start, double end);

}  // namespace harlix::graphics
