package com.harlix.graphics.cairo;

/** Any cairo pattern that Java holds. */
public final class CairoPattern {
    private CairoPattern() {}

    public static native void dispose(long pattern);
}
