// The natives of com.harlix.graphics.cairo.CairoGraphicsOutput that ask a
// context about its geometry: clip box, extents of the path, hit tests and
// the conversion of a point to the surface's space.

#include <cairo.h>

#include "com_harlix_graphics_cairo_CairoGraphicsOutput.h"
#include "windowing-system/graphics/cairo/CairoContextJni.h"
#include "windowing-system/graphics/cairo/CairoJavaValues.h"
#include "windowing-system/graphics/core/GraphicsJniUtilities.h"

using namespace harlix::graphics;

namespace {

// Two opposite corners in user space, not a corner and a size. The zeros keep the doubles defined
// whatever the extent function does.
struct Box {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

// What one of cairo's extent functions (clip, fill, stroke) reports.
Box boxOf(cairo_t* cr, void (*extents)(cairo_t*, double*, double*, double*, double*)) {
    Box box;
    // The order of the pointers is the one cairo's extent functions share: left, top, right,
    // bottom.
    extents(cr, &box.x1, &box.y1, &box.x2, &box.y2);
    return box;
}

// The clip's box as the Java rectangle that rectangle makes of it.
jobject clipBounds(JNIEnv* env, jlong cr, jobject (*rectangle)(JNIEnv*, double, double, double, double)) {
    return answerQuery<cairo_t>(env, cr, [&](cairo_t* context) {
        // With no clip set this is the whole surface in user units: a 200 by 100 surface under
        // scale(2, 2) gives (0, 0) to (100, 50). An empty clip gives zeros.
        const Box box = boxOf(context, cairo_clip_extents);
        return rectangle(env, box.x1, box.y1, box.x2, box.y2);
    });
}

// The box of the fill or stroke as a DoubleRectangle, then the status rule.
jobject pathExtents(JNIEnv* env, jlong cr, void (*extents)(cairo_t*, double*, double*, double*, double*)) {
    return answerQuery<cairo_t>(env, cr, [&](cairo_t* context) {
        const Box box = boxOf(context, extents);
        // The Java object is made before the status is reported, because JNI does not allow
        // creating objects while an exception is pending.
        jobject rectangle = newDoubleRectangle(env, box.x1, box.y1, box.x2, box.y2);
        reportCairoStatus(env, context);
        return rectangle;
    });
}

// cairo's answer is an int while jboolean has 8 bits, so the result is mapped to a constant
// instead of cast; a plain cast would turn 256 into 0. The point is in user space, and the clip is
// not considered.
jboolean isIn(JNIEnv* env, jlong cr, cairo_bool_t (*test)(cairo_t*, double, double), double x, double y) {
    return withObject<cairo_t>(env, cr,
                               [&](cairo_t* context) { return test(context, x, y) ? JNI_TRUE : JNI_FALSE; });
}

}  // namespace

extern "C" {

JNIEXPORT jobject JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getClipBounds(JNIEnv* env,
                                                                                           jclass, jlong cr) {
    return clipBounds(env, cr, newDoubleRectangle);
}

// Shares clipBounds with the double version: both makers take four doubles, so they fit the same
// function pointer.
JNIEXPORT jobject JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getFloatClipBounds(JNIEnv* env,
                                                                                                jclass,
                                                                                                jlong cr) {
    return clipBounds(env, cr, newFloatRectangle);
}

// The area a fill would cover, regardless of clip and surface size. A path without area, such as a
// single line, gives zeros.
JNIEXPORT jobject JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getFillExtents(JNIEnv* env,
                                                                                            jclass,
                                                                                            jlong cr) {
    return pathExtents(env, cr, cairo_fill_extents);
}

// Takes the pen into account: a line from (0, 0) to (10, 0) with width 2 and butt caps gives (0,
// -1) to (10, 1), while its fill extents are empty.
JNIEXPORT jobject JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getStrokeExtents(JNIEnv* env,
                                                                                              jclass,
                                                                                              jlong cr) {
    return pathExtents(env, cr, cairo_stroke_extents);
}

// Follows the current fill rule, so a point in a hole can be inside under one rule and outside
// under the other.
JNIEXPORT jboolean JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_isInFill(JNIEnv* env, jclass,
                                                                                       jlong cr, jdouble x,
                                                                                       jdouble y) {
    return isIn(env, cr, cairo_in_fill, x, y);
}

// Depends on line width, caps, joins and dashes, so these must be set as for the real stroke.
JNIEXPORT jboolean JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_isInStroke(JNIEnv* env, jclass,
                                                                                         jlong cr, jdouble x,
                                                                                         jdouble y) {
    return isIn(env, cr, cairo_in_stroke, x, y);
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_convertPositionToSurfacePosition(
        JNIEnv* env, jclass, jlong cr, jobject point) {
    answerQuery<cairo_t>(env, cr, [&](cairo_t* context) {
        // Checked before the fields are read, since JNI field access needs a real object. The
        // throw just leaves an exception pending, so the return is what stops the conversion.
        if (point == nullptr) {
            throwJavaException(env, "java/lang/NullPointerException", "no point to convert");
            return;
        }
        double x = env->GetDoubleField(point, field_class_com_harlix_base_geom_DoublePoint_mX);
        double y = env->GetDoubleField(point, field_class_com_harlix_base_geom_DoublePoint_mY);
        // Applies the current transformation in place, and the caller's point is then overwritten
        // with the result. After translate(10, 20) and scale(2, 2), the point (3, 4) becomes (16,
        // 28).
        cairo_user_to_device(context, &x, &y);
        env->SetDoubleField(point, field_class_com_harlix_base_geom_DoublePoint_mX, x);
        env->SetDoubleField(point, field_class_com_harlix_base_geom_DoublePoint_mY, y);
    });
}

}  // extern "C"
