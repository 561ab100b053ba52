package com.harlix.graphics.cairo;

/** PDF documents. */
public final class CairoPdfSurface {
    private CairoPdfSurface() {}

    /**
     * A surface writing a PDF document of pages width x height points to the path, when it is disposed of. A
     * file that cannot be opened throws CairoException here, one that cannot be written throws it from
     * CairoSurface.dispose.
     */
    public static native long create(String path, double width, double height);
}
