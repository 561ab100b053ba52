package com.harlix.graphics.skia;

import com.harlix.graphics.FontExtents;
import com.harlix.graphics.TextExtents;

/** Font faces of the Skia backend at a size, by native handle. */
public final class SkiaScaledFont {
    private SkiaScaledFont() {}

    public static native long create(long face, double size);

    /** A copy of the font to register with an executor, which then owns it. */
    public static native long createNativeScaledFont(long font);

    public static native void destroy(long font);

    public static native FontExtents getFontExtents(long font);

    public static native TextExtents getTextExtents(long font, String text);
}
