package com.harlix.graphics.cairo;

/** A cairo scaled font held by Java. */
public final class CairoScaledFont {
    private CairoScaledFont() {}

    /** A render-command resource standing for the scaled font, which stays Java's. */
    public static native long createNativeScaledFont(long scaledFont);
}
