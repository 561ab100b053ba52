package com.harlix.graphics.skia;

/** Font faces of the Skia backend, by native handle. */
public final class SkiaFontFace {
    private SkiaFontFace() {}

    /** A copy of the face to register with an executor, which then owns it. */
    public static native long createNativeFontFace(long face);

    public static native void destroyFont(long face);
}
