// The natives of com.harlix.graphics.cairo.CairoGraphicsOutput that set a
// context's state, build its path and paint: each is one cairo call on the
// context Java holds, most followed by the status rule (CairoJniErrors.h).

#include <cairo.h>

#include <vector>

#include "com_harlix_graphics_cairo_CairoGraphicsOutput.h"
#include "windowing-system/graphics/cairo/CairoContextJni.h"
#include "windowing-system/graphics/cairo/CairoEnumerations.h"
#include "windowing-system/graphics/cairo/CairoSourceFilter.h"
#include "windowing-system/graphics/core/GraphicsJniUtilities.h"
#include "windowing-system/graphics/core/JniBoundary.h"

using namespace harlix::graphics;

namespace {

// A null array reads as an empty one.
std::vector<double> doublesOf(JNIEnv* env, jdoubleArray array) {
    // The length is asked for after the null test because GetArrayLength needs a real array. Null
    // and zero-length arrays both end as an empty vector.
    std::vector<double> values(array != nullptr ? env->GetArrayLength(array) : 0);
    // An empty vector has nothing to copy into and its data() may be null, so the JNI copy is
    // skipped.
    if (!values.empty()) {
        env->GetDoubleArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    }
    return values;
}

// Takes the context first, like a cairo function, so that callReportingStatus can run all three
// steps under one status check. cairo_fill takes the whole current path: subpaths built earlier
// are painted along with the rectangle, and the path is empty afterwards. The colour stays behind
// as the context's source.
void fillRectangle(cairo_t* cr, double x, double y, double width, double height, double red, double green,
                   double blue, double alpha) {
    cairo_set_source_rgba(cr, red, green, blue, alpha);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
}

// A copy of the context's path, which Java then owns, then the status rule.
jlong copyPathReportingStatus(JNIEnv* env, jlong cr, cairo_path_t* (*copy)(cairo_t*)) {
    // The two copy functions of cairo share one signature, so the caller picks curves or flattened
    // lines by passing a pointer. cairo reports a failed copy in the status field of the path it
    // returns, not by a null pointer. The path is to be freed with cairo_path_destroy, not with
    // free or delete.
    return withObject<cairo_t>(env, cr, [&](cairo_t* context) {
        cairo_path_t* path = copy(context);
        reportCairoStatus(env, context);
        return addressOf(path);
    });
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_init(JNIEnv* env, jclass) {
    initGraphicsJniUtilities(env);
}

// cairo_create answers with a context even when it fails, one that carries the error, so the
// address is not 0 in that case and the status has to be asked for. The context takes its own
// reference to the surface; the caller's reference is left as it was.
JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_create(JNIEnv* env, jclass,
                                                                                  jlong surface) {
    cairo_t* cr = cairo_create(fromAddress<cairo_surface_t>(surface));
    reportCairoStatus(env, cr);
    return addressOf(cr);
}

// Gives back the reference that create handed out. cairo frees the context, and lets go of its
// target surface, when the last reference is gone.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_dispose(JNIEnv*, jclass, jlong cr) {
    releaseObject<cairo_t>(cr, cairo_destroy);
}

// Pushes the clip, source, transformation, line and font settings on the context's stack. The path
// is not among them, so it is shared between the levels and survives a restore.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_save(JNIEnv* env, jclass,
                                                                               jlong cr) {
    callReportingStatus(env, cr, cairo_save);
}

// Needs an earlier save that is still open. Without one cairo puts the context into an error
// state, which sticks: later drawing calls on that context do nothing.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_restore(JNIEnv* env, jclass,
                                                                                  jlong cr) {
    callReportingStatus(env, cr, cairo_restore);
}

// Intersects the present clip with the path under the current fill rule, so repeated calls can
// shrink the region but not widen it. The path is consumed. To widen again, use resetClip or
// restore a state saved earlier.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_clip(JNIEnv* env, jclass,
                                                                               jlong cr) {
    callReportingStatus(env, cr, cairo_clip);
}

// Clips like clip but leaves the path in place, for instance to stroke the same outline next.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_clipPreserve(JNIEnv* env, jclass,
                                                                                       jlong cr) {
    callReportingStatus(env, cr, cairo_clip_preserve);
}

// Drops the clips of outer save levels too, as far as the current state goes; a later restore
// brings the saved clip back.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_resetClip(JNIEnv* env, jclass,
                                                                                    jlong cr) {
    callReportingStatus(env, cr, cairo_reset_clip);
}

// No reportCairoStatus follows in scale, translate and rotate. A factor of 0 makes the matrix
// impossible to invert, which cairo records in the context, so that the error surfaces at a later
// call that does report.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_scale(JNIEnv* env, jclass, jlong cr,
                                                                                jdouble sx, jdouble sy) {
    withObject<cairo_t>(env, cr, [=](cairo_t* context) { cairo_scale(context, sx, sy); });
}

// The offset is in user units and goes through the transformation already set: after scale(2, 2),
// translate(10, 0) moves the origin by 20 device units. Swapping the two calls moves it by 10.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_translate(JNIEnv* env, jclass,
                                                                                    jlong cr, jdouble tx,
                                                                                    jdouble ty) {
    withObject<cairo_t>(env, cr, [=](cairo_t* context) { cairo_translate(context, tx, ty); });
}

// The angle is in radians and turns the positive x axis towards the positive y axis: with pi/2 the
// user point (1, 0) lands where (0, 1) was before.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_rotate(JNIEnv* env, jclass,
                                                                                 jlong cr, jdouble angle) {
    withObject<cairo_t>(env, cr, [=](cairo_t* context) { cairo_rotate(context, angle); });
}

// setColor is overloaded in Java, so JNI wants the argument types in the name: JJ is two longs,
// JDDDD a long and four doubles. The context takes its own reference to the pattern, so Java may
// release its own afterwards. The pattern is fixed to the transformation in force at this call.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setColor__JJ(JNIEnv* env, jclass,
                                                                                       jlong cr,
                                                                                       jlong pattern) {
    callReportingStatus(env, cr, cairo_set_source, fromAddress<cairo_pattern_t>(pattern));
}

// Alpha is not multiplied into the colour beforehand, and components outside 0 to 1 are clamped by
// cairo. Half-transparent red is (1, 0, 0, 0.5).
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setColor__JDDDD(
        JNIEnv* env, jclass, jlong cr, jdouble red, jdouble green, jdouble blue, jdouble alpha) {
    callReportingStatus(env, cr, cairo_set_source_rgba, red, green, blue, alpha);
}

// x and y say where the surface's origin lands in user space. cairo makes a new pattern for the
// surface, with default settings, so a filter set on the previous source does not carry over.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setSourceSurface(
        JNIEnv* env, jclass, jlong cr, jlong surface, jdouble x, jdouble y) {
    callReportingStatus(env, cr, cairo_set_source_surface, fromAddress<cairo_surface_t>(surface), x, y);
}

// cairo keeps filters on patterns and has no setter for them on the context, so a function of this
// library stands in the place of the cairo call. Set the source first, then its filter. As with
// the other enum setters here, the number from Java goes along with a test of whether it is a
// value of the enum.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setImageFilter(JNIEnv* env, jclass,
                                                                                         jlong cr,
                                                                                         jint filter) {
    setReportingStatus(env, cr, setSourceFilter, "cairo_filter_t", isCairoFilter(filter), filter);
}

// The width is turned into device units when the stroke is made, not here. With width 2 and a
// scale(3, 1) set before the stroke, vertical lines come out 6 units wide and horizontal ones 2.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setLineWidth(JNIEnv* env, jclass,
                                                                                       jlong cr,
                                                                                       jdouble width) {
    callReportingStatus(env, cr, cairo_set_line_width, width);
}

// Matters for miter joins alone. The limit is compared with miter length over line width, which is
// 1 / sin(angle / 2): with limit 2, corners sharper than 60 degrees are cut to a bevel.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setMiterLimit(JNIEnv* env, jclass,
                                                                                        jlong cr,
                                                                                        jdouble limit) {
    callReportingStatus(env, cr, cairo_set_miter_limit, limit);
}

// The largest distance, in device units, allowed between a curve and the line segments that
// replace it. It governs fills and strokes and also the segments that copyPathFlat returns;
// smaller values cost more segments.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setTolerance(JNIEnv* env, jclass,
                                                                                       jlong cr,
                                                                                       jdouble tolerance) {
    callReportingStatus(env, cr, cairo_set_tolerance, tolerance);
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setDash(JNIEnv* env, jclass,
                                                                                  jlong cr,
                                                                                  jdoubleArray dashes,
                                                                                  jdouble offset) {
    // Building the vector can throw std::bad_alloc, and a C++ exception must not leave a native
    // method, hence the wrapper.
    runLoggingErrors("CairoGraphicsOutput.setDash: ", [&] {
        const std::vector<double> values = doublesOf(env, dashes);
        // Null or empty dashes give a count of 0, which turns dashing off. A single value serves
        // for both dash and gap: {5} draws 5 and skips 5. A negative length, or lengths that are
        // all 0, put the context into an error state. cairo copies the numbers, so the vector may
        // go out of scope afterwards.
        callReportingStatus(env, cr, cairo_set_dash, values.data(), static_cast<int>(values.size()), offset);
    });
}

// Consulted when the path is used, not when it is built: it decides the result of fill, clip and
// the fill hit test for self-crossing or nested subpaths.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setFillRule(JNIEnv* env, jclass,
                                                                                      jlong cr, jint rule) {
    setReportingStatus(env, cr, cairo_set_fill_rule, "cairo_fill_rule_t", isCairoFillRule(rule), rule);
}

// Read at stroke time, so one cap applies to the whole path. It shapes the ends of open subpaths
// and of dashes; a closed subpath without dashes has no ends to cap.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setLineCap(JNIEnv* env, jclass,
                                                                                     jlong cr, jint cap) {
    setReportingStatus(env, cr, cairo_set_line_cap, "cairo_line_cap_t", isCairoLineCap(cap), cap);
}

// Also read at stroke time. The miter limit has an effect when the join is the miter one.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setLineJoin(JNIEnv* env, jclass,
                                                                                      jlong cr, jint join) {
    setReportingStatus(env, cr, cairo_set_line_join, "cairo_line_join_t", isCairoLineJoin(join), join);
}

// Stays in force for later painting until changed or restored. Some operators, such as
// CAIRO_OPERATOR_IN, also alter pixels outside the drawn shape, up to the clip.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setOperator(JNIEnv* env, jclass,
                                                                                      jlong cr, jint op) {
    setReportingStatus(env, cr, cairo_set_operator, "cairo_operator_t", isCairoOperator(op), op);
}

// Concerns the edges of shapes. Text takes its antialiasing from the font options instead.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setAntialiasMode(JNIEnv* env,
                                                                                           jclass, jlong cr,
                                                                                           jint mode) {
    setReportingStatus(env, cr, cairo_set_antialias, "cairo_antialias_t", isCairoAntialias(mode), mode);
}

// Clears the current point as well. Useful after a preserving call, since restore does not bring
// an earlier path back.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_newPath(JNIEnv* env, jclass,
                                                                                  jlong cr) {
    callReportingStatus(env, cr, cairo_new_path);
}

// Leaves the subpath without a current point, so that a following arc starts on its own instead of
// being linked by a line to what came before.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_newSubPath(JNIEnv* env, jclass,
                                                                                     jlong cr) {
    callReportingStatus(env, cr, cairo_new_sub_path);
}

// Joins the last point to the start of the subpath with a proper line join, where a plain lineTo
// back would leave two capped ends. The current point becomes that start.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_closePath(JNIEnv* env, jclass,
                                                                                    jlong cr) {
    callReportingStatus(env, cr, cairo_close_path);
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_moveTo(JNIEnv* env, jclass,
                                                                                 jlong cr, jdouble x,
                                                                                 jdouble y) {
    callReportingStatus(env, cr, cairo_move_to, x, y);
}

// The relative calls need a current point; on an empty path cairo puts the context into an error
// state.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_relMoveTo(JNIEnv* env, jclass,
                                                                                    jlong cr, jdouble dx,
                                                                                    jdouble dy) {
    callReportingStatus(env, cr, cairo_rel_move_to, dx, dy);
}

// Without a current point this acts as moveTo, so a path may begin with it.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_lineTo(JNIEnv* env, jclass,
                                                                                 jlong cr, jdouble x,
                                                                                 jdouble y) {
    callReportingStatus(env, cr, cairo_line_to, x, y);
}

// From a current point of (10, 10), offsets (5, 0) draw to (15, 10). Unlike lineTo, it is an error
// without a current point.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_relLineTo(JNIEnv* env, jclass,
                                                                                    jlong cr, jdouble dx,
                                                                                    jdouble dy) {
    callReportingStatus(env, cr, cairo_rel_line_to, dx, dy);
}

// Adds a closed subpath of its own, not linked to the previous one, and leaves the current point
// at (x, y).
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_rectangle(JNIEnv* env, jclass,
                                                                                    jlong cr, jdouble x,
                                                                                    jdouble y, jdouble width,
                                                                                    jdouble height) {
    callReportingStatus(env, cr, cairo_rectangle, x, y, width, height);
}

// Runs towards growing angles; an angle2 below angle1 is raised by 2 pi until it no longer is.
// From 0 to -pi/2 thus becomes 0 to 3 pi/2, three quarters of a circle. If there is a current
// point, a line joins it to the start of the arc.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_arc(JNIEnv* env, jclass, jlong cr,
                                                                              jdouble xc, jdouble yc,
                                                                              jdouble radius, jdouble angle1,
                                                                              jdouble angle2) {
    callReportingStatus(env, cr, cairo_arc, xc, yc, radius, angle1, angle2);
}

// Runs towards falling angles, lowering angle2 by 2 pi as needed: from 0 to pi/2 goes to -3 pi/2,
// the long way round.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_arcNegative(
        JNIEnv* env, jclass, jlong cr, jdouble xc, jdouble yc, jdouble radius, jdouble angle1,
        jdouble angle2) {
    callReportingStatus(env, cr, cairo_arc_negative, xc, yc, radius, angle1, angle2);
}

// The curve starts at the current point; if there is none, (x1, y1) serves as the start too.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_curveTo(JNIEnv* env, jclass,
                                                                                  jlong cr, jdouble x1,
                                                                                  jdouble y1, jdouble x2,
                                                                                  jdouble y2, jdouble x3,
                                                                                  jdouble y3) {
    callReportingStatus(env, cr, cairo_curve_to, x1, y1, x2, y2, x3, y3);
}

// All three offsets count from the current point at the time of the call, not from one another. A
// current point is required.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_relCurveTo(JNIEnv* env, jclass,
                                                                                     jlong cr, jdouble dx1,
                                                                                     jdouble dy1, jdouble dx2,
                                                                                     jdouble dy2, jdouble dx3,
                                                                                     jdouble dy3) {
    callReportingStatus(env, cr, cairo_rel_curve_to, dx1, dy1, dx2, dy2, dx3, dy3);
}

// Keeps curves as curves. The coordinates are in the user space of this moment, so appending the
// copy under another transformation moves or scales it.
JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_copyPath(JNIEnv* env, jclass,
                                                                                    jlong cr) {
    return copyPathReportingStatus(env, cr, cairo_copy_path);
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_copyPathFlat(JNIEnv* env, jclass,
                                                                                        jlong cr) {
    return copyPathReportingStatus(env, cr, cairo_copy_path_flat);
}

// cairo copies the elements, so the path still belongs to Java afterwards. A path that carries an
// error status hands that error on to the context.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_appendPath(JNIEnv* env, jclass,
                                                                                     jlong cr, jlong path) {
    callReportingStatus(env, cr, cairo_append_path, fromAddress<const cairo_path_t>(path));
}

// Open subpaths are filled as if closed, and the path is gone afterwards.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_fill(JNIEnv* env, jclass,
                                                                               jlong cr) {
    callReportingStatus(env, cr, cairo_fill);
}

// Keeps the path, so a stroke of the same outline can follow without building it again.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_fillPreserve(JNIEnv* env, jclass,
                                                                                       jlong cr) {
    callReportingStatus(env, cr, cairo_fill_preserve);
}

// Uses the line width, cap, join, dash and transformation in force now, then clears the path.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_stroke(JNIEnv* env, jclass,
                                                                                 jlong cr) {
    callReportingStatus(env, cr, cairo_stroke);
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_strokePreserve(JNIEnv* env, jclass,
                                                                                         jlong cr) {
    callReportingStatus(env, cr, cairo_stroke_preserve);
}

// Covers the whole clip region with the source; the current path plays no part and is left alone.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_paint(JNIEnv* env, jclass,
                                                                                jlong cr) {
    callReportingStatus(env, cr, cairo_paint);
}

// Fades the source on top of its own transparency: alpha 0.5 over a source of alpha 0.5 paints
// with 0.25.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_paintWithAlpha(JNIEnv* env, jclass,
                                                                                         jlong cr,
                                                                                         jdouble alpha) {
    callReportingStatus(env, cr, cairo_paint_with_alpha, alpha);
}

// Paints the current source through the alpha channel of the surface, whose origin is put at (x,
// y). The surface's colours have no effect, so the source must be set beforehand.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_mask(JNIEnv* env, jclass, jlong cr,
                                                                               jlong surface, jdouble x,
                                                                               jdouble y) {
    callReportingStatus(env, cr, cairo_mask_surface, fromAddress<cairo_surface_t>(surface), x, y);
}

// Saves Java separate calls for colour, rectangle and fill. The geometry comes before the colour,
// and the order must match the helper's, as all eight values are doubles and a swap would compile.
JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_fillRectangle(
        JNIEnv* env, jclass, jlong cr, jdouble x, jdouble y, jdouble width, jdouble height, jdouble red,
        jdouble green, jdouble blue, jdouble alpha) {
    callReportingStatus(env, cr, fillRectangle, x, y, width, height, red, green, blue, alpha);
}

}  // extern "C"
