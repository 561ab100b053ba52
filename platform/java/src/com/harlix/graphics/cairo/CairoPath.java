package com.harlix.graphics.cairo;

/** Paths copied out of a context; disposing of 0 releases nothing. */
public final class CairoPath {
    private CairoPath() {}

    public static native void dispose(long path);
}
