package com.harlix.graphics.cairo;

import com.harlix.graphics.util.NativeMemory;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;

/**
 * An ARGB32 image surface over native memory the test owns, with its pixels read back as 0xAARRGGBB words.
 */
final class CairoTestImage implements AutoCloseable {
    static final int FORMAT_ARGB32 = 0;

    final int width;
    final int height;
    final int stride;
    final long pixels;
    final long surface;

    /** An image whose every pixel starts as the colour. */
    CairoTestImage(int width, int height, int argb) throws ReflectiveOperationException {
        this.width = width;
        this.height = height;
        stride = CairoBitmapSurface.strideForWidthNative(FORMAT_ARGB32, width);
        ByteBuffer initial = ByteBuffer.allocate(stride * height).order(ByteOrder.nativeOrder());
        while (initial.hasRemaining()) {
            initial.putInt(argb);
        }
        pixels = NativeMemory.copyIn(initial.array());
        surface = CairoBitmapSurface.createForAddress(pixels, width, height, stride, FORMAT_ARGB32);
    }

    CairoTestImage(int width, int height) throws ReflectiveOperationException {
        this(width, height, 0);
    }

    /** Every premultiplied pixel, row by row, with cairo's drawing flushed into memory first. */
    int[] pixels() throws ReflectiveOperationException {
        CairoSurface.flush(surface);
        ByteBuffer bytes = ByteBuffer.wrap(NativeMemory.copyOut(pixels, (long) stride * height))
                                   .order(ByteOrder.nativeOrder());
        int[] words = new int[width * height];
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                words[y * width + x] = bytes.getInt(y * stride + 4 * x);
            }
        }
        return words;
    }

    int pixel(int x, int y) throws ReflectiveOperationException {
        return pixels()[y * width + x];
    }

    /** How many pixels differ from the colour. */
    int pixelsOtherThan(int argb) throws ReflectiveOperationException {
        int count = 0;
        for (int word : pixels()) {
            count += word != argb ? 1 : 0;
        }
        return count;
    }

    @Override
    public void close() throws ReflectiveOperationException {
        CairoSurface.dispose(surface);
        NativeMemory.free(pixels);
    }
}
