package com.harlix.graphics.cairo;

import com.harlix.graphics.FontExtents;
import com.harlix.graphics.TextExtents;

/**
 * A cairo scaled font held by Java. A font, face or options of 0 throw NullPointerException, except in
 * dispose, which then releases nothing.
 */
public final class CairoScaledFont {
    private CairoScaledFont() {}

    /** The face at size units per em with the options; released with dispose. */
    public static native long create(long fontFace, long options, double size);

    /** The font's extents; null when they cannot be returned. */
    public static native FontExtents getFontExtents(long scaledFont);

    public static native TextExtents getTextExtents(long scaledFont, String text);

    public static native void dispose(long scaledFont);

    /** A render-command resource standing for the scaled font, which stays Java's. */
    public static native long createNativeScaledFont(long scaledFont);
}
