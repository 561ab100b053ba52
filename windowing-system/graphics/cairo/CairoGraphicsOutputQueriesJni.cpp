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

struct Box {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

// What one of cairo's extent functions (clip, fill, stroke) reports.
Box boxOf(cairo_t* cr, void (*extents)(cairo_t*, double*, double*, double*, double*)) {
    Box box;
    extents(cr, &box.x1, &box.y1, &box.x2, &box.y2);
    return box;
}

// The box of the fill or stroke as a DoubleRectangle, then the status rule.
jobject pathExtents(JNIEnv* env, cairo_t* cr, void (*extents)(cairo_t*, double*, double*, double*, double*)) {
    const Box box = boxOf(cr, extents);
    jobject rectangle = newDoubleRectangle(env, box.x1, box.y1, box.x2, box.y2);
    reportCairoStatus(env, cr);
    return rectangle;
}

}  // namespace

extern "C" {

JNIEXPORT jobject JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getClipBounds(JNIEnv* env,
                                                                                           jclass, jlong cr) {
    const Box box = boxOf(contextAt(cr), cairo_clip_extents);
    return newDoubleRectangle(env, box.x1, box.y1, box.x2, box.y2);
}

JNIEXPORT jobject JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getFloatClipBounds(JNIEnv* env,
                                                                                                jclass,
                                                                                                jlong cr) {
    const Box box = boxOf(contextAt(cr), cairo_clip_extents);
    return newFloatRectangle(env, box.x1, box.y1, box.x2, box.y2);
}

JNIEXPORT jobject JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getFillExtents(JNIEnv* env,
                                                                                            jclass,
                                                                                            jlong cr) {
    return pathExtents(env, contextAt(cr), cairo_fill_extents);
}

JNIEXPORT jobject JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getStrokeExtents(JNIEnv* env,
                                                                                              jclass,
                                                                                              jlong cr) {
    return pathExtents(env, contextAt(cr), cairo_stroke_extents);
}

JNIEXPORT jboolean JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_isInFill(JNIEnv*, jclass,
                                                                                       jlong cr, jdouble x,
                                                                                       jdouble y) {
    return cairo_in_fill(contextAt(cr), x, y) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_isInStroke(JNIEnv*, jclass,
                                                                                         jlong cr, jdouble x,
                                                                                         jdouble y) {
    return cairo_in_stroke(contextAt(cr), x, y) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoGraphicsOutput_convertPositionToSurfacePosition(
        JNIEnv* env, jclass, jlong cr, jobject point) {
    if (point == nullptr) {
        jclass nullPointer = env->FindClass("java/lang/NullPointerException");
        if (nullPointer != nullptr) {
            env->ThrowNew(nullPointer, "no point to convert");
        }
        return;
    }
    double x = env->GetDoubleField(point, field_class_com_harlix_base_geom_DoublePoint_mX);
    double y = env->GetDoubleField(point, field_class_com_harlix_base_geom_DoublePoint_mY);
    cairo_user_to_device(contextAt(cr), &x, &y);
    env->SetDoubleField(point, field_class_com_harlix_base_geom_DoublePoint_mX, x);
    env->SetDoubleField(point, field_class_com_harlix_base_geom_DoublePoint_mY, y);
}

}  // extern "C"
