package com.harlix.graphics.skia;

/** Skia's process-wide set-up, with the rendering backend of choice. */
public final class SkiaLibrary {
    private SkiaLibrary() {}

    public static native void initSkia(int backendType);
}
