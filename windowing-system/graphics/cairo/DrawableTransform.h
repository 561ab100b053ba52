#pragma once

#include <cairo.h>

namespace harlix::graphics {

// cairo takes any transform whose determinant is neither 0 nor infinite, and
// keeps an inverse of it built step by step. Under one that stretches or
// shrinks some direction enormously (a scale of 1e-309 along one axis,
// turned or not) it asks for gigabytes to dash a stroke, draws for minutes,
// or ends the process in an assertion where that inverse, combined with a
// pattern's placement, cannot be inverted again (meshes, images). The
// drawing operations of the Cairo output ask these first, and draw nothing
// where the answer is no.

// cairo's own inverse of the transform, read back exactly: the images of the
// unit vectors and of the origin under device-to-user.
cairo_matrix_t deviceToUser(cairo_t* cr);

// Whether the context's transform is drawable: its factors and those of
// cairo's inverse are finite, and neither stretches any direction beyond
// cairo's whole device space.
bool isTransformDrawable(cairo_t* cr);

// Whether a pattern can be drawn that is set now, as source or mask: it is
// not in its error state, the transform is drawable, and cairo's inverse
// combined with the pattern's matrix inverts to finite factors. cairo places a source under the
// transform in effect when it was set, a mask under the one it is drawn
// with.
bool isPatternDrawable(cairo_t* cr, cairo_pattern_t* pattern);

}  // namespace harlix::graphics
