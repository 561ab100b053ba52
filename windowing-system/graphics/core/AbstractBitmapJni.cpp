// The natives of com.harlix.graphics.AbstractBitmap: the core library's pixel
// routines on Java's direct buffers. The routines trust the sizes they are
// given, so the buffers and the kernel are checked against them first.

#include <cstdint>

#include "base/core/Bitmap.h"
#include "com_harlix_graphics_AbstractBitmap.h"
#include "windowing-system/graphics/core/JavaExceptions.h"

namespace {

void throwIllegalArgument(JNIEnv* env, const char* message) {
    harlix::graphics::throwJavaException(env, "java/lang/IllegalArgumentException", message);
}

// The memory of a direct buffer of at least `needed` bytes; null, with an
// IllegalArgumentException pending, when the buffer is not one.
unsigned char* directBytes(JNIEnv* env, jobject buffer, int64_t needed, const char* refusal) {
    void* address = buffer != nullptr ? env->GetDirectBufferAddress(buffer) : nullptr;
    if (needed > 0 && (address == nullptr || env->GetDirectBufferCapacity(buffer) < needed)) {
        throwIllegalArgument(env, refusal);
        return nullptr;
    }
    return static_cast<unsigned char*>(address);
}

// Bytes an 8-bit plane spans; 0 for the geometries on which the convolution writes nothing.
int64_t planeBytes(jint width, jint height, jint stride) {
    if (width <= 0 || height <= 0 || stride < width) {
        return 0;
    }
    return int64_t{stride} * (height - 1) + width;
}

}  // namespace

JNIEXPORT void JNICALL Java_com_harlix_graphics_AbstractBitmap_convolute(
        JNIEnv* env, jclass, jobject destination, jobject source, jint width, jint height, jint stride,
        jint kernelWidth, jint kernelHeight, jint shift, jshortArray kernel, jint mode, jint originX,
        jint originY, jfloat gamma) {
    const int64_t bytes = planeBytes(width, height, stride);
    unsigned char* destinationBytes =
            directBytes(env, destination, bytes, "destination is not a direct buffer as large as the plane");
    if (env->ExceptionCheck()) {
        return;
    }
    const unsigned char* sourceBytes =
            directBytes(env, source, bytes, "source is not a direct buffer as large as the plane");
    if (env->ExceptionCheck()) {
        return;
    }
    const int64_t coefficients =
            kernelWidth > 0 && kernelHeight > 0 ? int64_t{kernelWidth} * kernelHeight : 0;
    if (coefficients > 0 && (kernel == nullptr || env->GetArrayLength(kernel) < coefficients)) {
        throwIllegalArgument(env, "kernel has fewer than kernelWidth x kernelHeight elements");
        return;
    }
    jshort* elements = kernel != nullptr ? env->GetShortArrayElements(kernel, nullptr) : nullptr;
    if (kernel != nullptr && elements == nullptr) {
        return;
    }
    base::core::convolute(destinationBytes, sourceBytes, width, height, stride, kernelWidth, kernelHeight,
                          shift, elements, static_cast<base::core::ConvolutionMode>(mode), originX, originY,
                          gamma);
    if (elements != nullptr) {
        env->ReleaseShortArrayElements(kernel, elements, JNI_ABORT);
    }
}

JNIEXPORT void JNICALL Java_com_harlix_graphics_AbstractBitmap_shiftArea(JNIEnv* env, jclass, jobject pixels,
                                                                         jint dx, jint dy, jint areaWidth,
                                                                         jint areaHeight, jint imageWidth,
                                                                         jint imageHeight) {
    const int64_t bytes = imageWidth > 0 && imageHeight > 0 ? int64_t{imageWidth} * imageHeight * 4 : 0;
    unsigned char* pixelBytes =
            directBytes(env, pixels, bytes, "pixels is not a direct buffer as large as the image");
    if (env->ExceptionCheck()) {
        return;
    }
    base::core::shift32BitPixelData(dx, dy, reinterpret_cast<int*>(pixelBytes), areaWidth, areaHeight,
                                    imageWidth, imageHeight);
}
