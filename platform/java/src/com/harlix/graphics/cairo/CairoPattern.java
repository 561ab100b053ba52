package com.harlix.graphics.cairo;

/** Any cairo pattern that Java holds; disposing of 0 releases nothing. */
public final class CairoPattern {
    private CairoPattern() {}

    public static native void dispose(long pattern);
}
