package com.harlix.graphics.skia;

/** Off-screen images of the Skia backend, by native handle. */
public final class SkiaOffScreenImage {
    private SkiaOffScreenImage() {}

    public static native long createOffScreenSurface(int width, int height, int format);

    public static native long createOffScreenSurfaceWithContent(
            long pixels, int width, int height, int rowBytes, int format);

    public static native long createOffScreenBitmapWithContent(
            long pixels, int width, int height, int rowBytes, int format);

    public static native long createNativeOffScreenImage(long handle);

    public static native void destroy(long handle);
}
