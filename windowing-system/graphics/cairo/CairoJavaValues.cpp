#include "windowing-system/graphics/cairo/CairoJavaValues.h"

#include "windowing-system/graphics/cairo/CairoJniErrors.h"
#include "windowing-system/graphics/core/GraphicsJniUtilities.h"

namespace harlix::graphics {

jobject newDoubleRectangle(JNIEnv* env, double x1, double y1, double x2, double y2) {
    jobject rectangle =
            env->NewObject(class_com_harlix_base_geom_DoubleRectangle,
                           constructor_com_harlix_base_geom_DoubleRectangle, x1, y1, x2 - x1, y2 - y1);
    describePendingException(env);
    return rectangle;
}

jobject newFloatRectangle(JNIEnv* env, double x1, double y1, double x2, double y2) {
    jobject rectangle = env->NewObject(class_com_harlix_base_geom_FloatRectangle,
                                       constructor_com_harlix_base_geom_FloatRectangle,
                                       static_cast<jfloat>(x1), static_cast<jfloat>(y1),
                                       static_cast<jfloat>(x2 - x1), static_cast<jfloat>(y2 - y1));
    describePendingException(env);
    return rectangle;
}

jobject newTextExtents(JNIEnv* env, const cairo_text_extents_t& extents) {
    jobject object =
            env->NewObject(class_com_harlix_graphics_TextExtents, constructor_com_harlix_graphics_TextExtents,
                           extents.x_bearing, extents.y_bearing, extents.width, extents.height,
                           extents.x_advance, extents.y_advance);
    describePendingException(env);
    return object;
}

jobject newFontExtentsOrNull(JNIEnv* env, const cairo_font_extents_t& extents) {
    if (describePendingException(env)) {
        return nullptr;
    }
    jobject object = env->NewObject(
            class_com_harlix_graphics_FontExtents, constructor_com_harlix_graphics_FontExtents,
            extents.ascent, extents.descent, extents.height, extents.max_x_advance, extents.max_y_advance);
    if (describePendingException(env)) {
        env->DeleteLocalRef(object);
        return nullptr;
    }
    return object;
}

}  // namespace harlix::graphics
