package com.harlix.graphics.cairo;

/** A cairo font face held by Java. */
public final class CairoFontFace {
    private CairoFontFace() {}

    /** A render-command resource standing for the font face, which stays Java's. */
    public static native long createNativeFontFace(long fontFace);
}
