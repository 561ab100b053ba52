package com.harlix.graphics.cairo;

/** Operations on any cairo surface that Java holds. A surface of 0 throws NullPointerException. */
public final class CairoSurface {
    private CairoSurface() {}

    /**
     * Releases the surface; 0 is nothing to release. A document surface is written out when its last user
     * lets it go: when that is this call, a document that could not be written throws CairoException with
     * cairo's text, the surface released all the same.
     */
    public static native void dispose(long surface);

    public static native void flush(long surface);

    public static native void markDirty(long surface);

    public static native void markDirtyRect(long surface, int x, int y, int width, int height);

    /** Writes the surface as a PNG file; returns cairo's status, 0 on success. */
    public static native int saveToPng(long surface, String path);

    /** A render-command resource that outputs can draw on; the surface stays Java's. */
    public static native long createNativeSurface(long surface);
}
