package com.harlix.graphics.cairo;

/**
 * Mesh patterns of Coons patches, released with CairoPattern.dispose. A pattern of 0 throws
 * NullPointerException.
 */
public final class CairoMeshPattern {
    private CairoMeshPattern() {}

    public static native long createMeshPattern();

    public static native void beginPatch(long pattern);

    public static native void endPatch(long pattern);

    public static native void moveTo(long pattern, double x, double y);

    public static native void lineTo(long pattern, double x, double y);

    public static native void curveTo(
            long pattern, double x1, double y1, double x2, double y2, double x3, double y3);

    /** Corners 0 to 3, in the order the patch's sides were drawn. */
    public static native void setCornerColor(
            long pattern, int corner, double red, double green, double blue, double alpha);
}
