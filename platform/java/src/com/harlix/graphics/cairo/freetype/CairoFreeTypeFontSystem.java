package com.harlix.graphics.cairo.freetype;

/** Font faces read by FreeType, released with CairoFontFace.destroyFont. */
public final class CairoFreeTypeFontSystem {
    private CairoFreeTypeFontSystem() {}

    public static native void init();

    /** The first face of the font file; 0 when FreeType cannot read it. */
    public static native long loadFontFaceWithPath(String path);

    /** The first face of the font in the bytes, which are copied; 0 when FreeType cannot read them. */
    public static native long loadFontFaceWithData(byte[] data);
}
