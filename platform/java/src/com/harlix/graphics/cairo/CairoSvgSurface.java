package com.harlix.graphics.cairo;

/** SVG documents. */
public final class CairoSvgSurface {
    private CairoSvgSurface() {}

    /**
     * A surface writing an SVG document of width x height points to the path, when it is disposed of. A file
     * that cannot be opened throws CairoException here, one that cannot be written throws it from
     * CairoSurface.dispose.
     */
    public static native long create(String path, double width, double height);
}
