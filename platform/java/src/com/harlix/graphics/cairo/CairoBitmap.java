package com.harlix.graphics.cairo;

/** Bitmaps whose pixels Java keeps and cairo draws into. */
public final class CairoBitmap {
    private CairoBitmap() {}

    /** An off-screen image over the pixels, laid out with cairo's stride for the width and format. */
    public static native long createNativeOffScreenImage(long pixels, int width, int height, int format);
}
