package com.harlix.graphics;

import java.nio.ByteBuffer;

/** Pixel routines of the graphics library on direct buffers. */
public abstract class AbstractBitmap {
    /**
     * Convolves an 8-bit plane (height rows of width bytes, rows stride bytes apart) with a kernelWidth x
     * kernelHeight kernel whose element (originX, originY) lies over the output pixel. Mode 0 scales the
     * sum by 1 / (2^shift x 255) and applies gamma; mode 1 stores |sum >> shift| capped at 255.
     */
    public static native void convolute(ByteBuffer destination, ByteBuffer source, int width, int height,
            int stride, int kernelWidth, int kernelHeight, int shift, short[] kernel, int mode, int originX,
            int originY, float gamma);

    /**
     * Moves the areaWidth x areaHeight rectangle at the top-left corner of an image of 32-bit pixels by dx
     * columns and dy rows.
     */
    public static native void shiftArea(ByteBuffer pixels, int dx, int dy, int areaWidth, int areaHeight,
            int imageWidth, int imageHeight);
}
