package com.harlix.graphics.skia;

/** What the Skia backend can draw with, and its executors. */
public final class SkiaGraphicsSystem {
    private SkiaGraphicsSystem() {}

    public static native boolean isRenderingApiAvailable(int api);

    public static native long createNativeRenderCommandExecutor();
}
