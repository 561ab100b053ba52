package com.harlix.graphics.cairo;

/**
 * A cairo font face held by Java. A face of 0, what a font loader returns when it fails, throws
 * NullPointerException, except in destroyFont, which then releases nothing.
 */
public final class CairoFontFace {
    private CairoFontFace() {}

    /** A render-command resource standing for the font face, which stays Java's. */
    public static native long createNativeFontFace(long fontFace);

    /** Releases a font face made by the toy face or the FreeType font system. */
    public static native void destroyFont(long fontFace);
}
