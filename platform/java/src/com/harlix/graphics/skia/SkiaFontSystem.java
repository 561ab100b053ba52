package com.harlix.graphics.skia;

/** Loads font faces through Skia's font manager; 0 stands for a face that could not be loaded. */
public final class SkiaFontSystem {
    private SkiaFontSystem() {}

    public static native long loadFontFaceWithPath(String path);

    public static native long loadFontFaceWithData(byte[] data);
}
