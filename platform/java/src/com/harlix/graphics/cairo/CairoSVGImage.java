package com.harlix.graphics.cairo;

/** SVG images drawn through cairo; this system does not load them, so every image is 0. */
public final class CairoSVGImage {
    private CairoSVGImage() {}

    public static native long loadSvgWithFilePath(String path);

    public static native long loadSvgWithData(byte[] data);

    public static native double getWidth(long image);

    public static native double getHeight(long image);

    public static native void render(long image, long cr);

    public static native void dispose(long image);
}
