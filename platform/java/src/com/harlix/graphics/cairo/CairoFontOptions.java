package com.harlix.graphics.cairo;

/**
 * How fonts are rendered and measured; values are cairo's enumerations. Options of 0 throw
 * NullPointerException, except in destroy, which then releases nothing.
 */
public final class CairoFontOptions {
    private CairoFontOptions() {}

    public static native long createDefault();

    public static native void destroy(long options);

    /** A value cairo does not know throws CairoException and changes nothing; so for the other setters. */
    public static native void setAntialiasMode(long options, int mode);

    public static native void setHintMetrics(long options, int hintMetrics);

    public static native void setHintStyle(long options, int hintStyle);

    public static native void setSubPixelOrder(long options, int order);

    public static native int getAntialiasMode(long options);

    public static native int getHintMetrics(long options);

    public static native int getHintStyle(long options);

    public static native int getSubPixelOrder(long options);
}
