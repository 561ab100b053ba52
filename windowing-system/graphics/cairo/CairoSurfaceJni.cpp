// The natives of com.harlix.graphics.cairo that make and handle surfaces:
// images over Java's memory, PDF and SVG documents, and the operations on any
// surface. Creators report a failed surface as a CairoException and still
// return it, for Java to dispose of.

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include "com_harlix_graphics_cairo_CairoBitmapSurface.h"
#include "com_harlix_graphics_cairo_CairoPdfSurface.h"
#include "com_harlix_graphics_cairo_CairoSurface.h"
#include "com_harlix_graphics_cairo_CairoSvgSurface.h"
#include "windowing-system/graphics/cairo/CairoJniErrors.h"
#include "windowing-system/graphics/cairo/CairoJniHandles.h"
#include "windowing-system/graphics/cairo/CairoNativeSurface.h"
#include "windowing-system/graphics/cairo/CairoTextHelper.h"
#include "windowing-system/graphics/core/JavaStringHelpers.h"
#include "windowing-system/graphics/core/JniBoundary.h"

using namespace harlix::graphics;

namespace {

jlong reportingStatus(JNIEnv* env, cairo_surface_t* surface) {
    reportCairoStatus(env, cairo_surface_status(surface));
    return addressOf(surface);
}

// A document surface writing to the path; a null path reads as the empty one,
// which cannot be written.
template <class Create>
jlong documentSurface(JNIEnv* env, jstring path, double width, double height, Create create) {
    jlong surface = 0;
    runLoggingErrors("document surface: ", [&] {
        const JavaStringUTF8Helper file(env, path);
        surface = reportingStatus(env, create(file.c_str(), width, height));
    });
    return surface;
}

// A document surface writes its file as it is finished, and cairo finishes a
// surface when its last reference goes: that status is all there is to tell
// whether the file was written. So the release of the last reference
// finishes the surface first and reports the status it ends in. A surface
// that something else still holds (a context, a pattern) is left to be
// finished by whatever lets it go last, as cairo would.
void finishReportingStatus(JNIEnv* env, cairo_surface_t* surface) {
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    if (cairo_surface_get_reference_count(surface) == 1) {
        cairo_surface_finish(surface);
        status = cairo_surface_status(surface);
    }
    cairo_surface_destroy(surface);
    reportCairoStatus(env, status);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_com_harlix_graphics_cairo_CairoBitmapSurface_strideForWidthNative(JNIEnv*, jclass,
                                                                                              jint format,
                                                                                              jint width) {
    return cairo_format_stride_for_width(static_cast<cairo_format_t>(format), width);
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoBitmapSurface_createForAddress(
        JNIEnv* env, jclass, jlong pixels, jint width, jint height, jint stride, jint format) {
    return reportingStatus(env, cairo_image_surface_create_for_data(fromAddress<unsigned char>(pixels),
                                                                    static_cast<cairo_format_t>(format),
                                                                    width, height, stride));
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoSurface_dispose(JNIEnv* env, jclass,
                                                                           jlong surface) {
    if (surface != 0) {
        finishReportingStatus(env, fromAddress<cairo_surface_t>(surface));
    }
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoSurface_flush(JNIEnv* env, jclass, jlong surface) {
    callOn(env, surface, cairo_surface_flush);
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoSurface_markDirty(JNIEnv* env, jclass,
                                                                             jlong surface) {
    callOn(env, surface, cairo_surface_mark_dirty);
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_cairo_CairoSurface_markDirtyRect(JNIEnv* env, jclass,
                                                                                 jlong surface, jint x,
                                                                                 jint y, jint width,
                                                                                 jint height) {
    callOn(env, surface, cairo_surface_mark_dirty_rectangle, x, y, width, height);
}

JNIEXPORT jint JNICALL Java_com_harlix_graphics_cairo_CairoSurface_saveToPng(JNIEnv* env, jclass,
                                                                             jlong surface, jstring path) {
    return withObject<cairo_surface_t>(env, surface, [&](cairo_surface_t* target) {
        jint status = CAIRO_STATUS_NO_MEMORY;
        runLoggingErrors("CairoSurface.saveToPng: ", [&] {
            const CairoTextHelper file(env, path);
            status = cairo_surface_write_to_png(target, file.utf8());
        });
        return status;
    });
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoSurface_createNativeSurface(JNIEnv* env, jclass,
                                                                                        jlong surface) {
    return withObject<cairo_surface_t>(env, surface, [](cairo_surface_t* held) {
        return addressLoggingErrors("Error wrapping surface: ", [held]() -> NativeRenderCommandResource* {
            return new CairoNativeSurface(held);
        });
    });
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoPdfSurface_create(JNIEnv* env, jclass,
                                                                              jstring path, jdouble width,
                                                                              jdouble height) {
    return documentSurface(env, path, width, height, cairo_pdf_surface_create);
}

JNIEXPORT jlong JNICALL Java_com_harlix_graphics_cairo_CairoSvgSurface_create(JNIEnv* env, jclass,
                                                                              jstring path, jdouble width,
                                                                              jdouble height) {
    return documentSurface(env, path, width, height, cairo_svg_surface_create);
}

}  // extern "C"
