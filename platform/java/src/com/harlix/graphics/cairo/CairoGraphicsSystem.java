package com.harlix.graphics.cairo;

/** The Cairo backend's entry points: its render-command executor and the default font face. */
public final class CairoGraphicsSystem {
    private CairoGraphicsSystem() {}

    /** A new executor; released with NativeRenderCommandExecutor's delete function. */
    public static native long createNativeRenderCommandExecutor();

    /** A new cairo toy font face of the default family, owned by the caller. */
    public static native long getToyFontFace();
}
