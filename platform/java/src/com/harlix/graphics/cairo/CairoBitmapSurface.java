package com.harlix.graphics.cairo;

/** Image surfaces over pixel memory that Java keeps. */
public final class CairoBitmapSurface {
    private CairoBitmapSurface() {}

    /**
     * The bytes between rows that cairo wants for the width in the format; -1 for a format it does not know.
     */
    public static native int strideForWidthNative(int format, int width);

    /** A surface over the pixels, which must outlive it; arguments cairo refuses throw CairoException. */
    public static native long createForAddress(long pixels, int width, int height, int stride, int format);
}
