package com.harlix.graphics.util;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import javax.imageio.ImageIO;

/** Writes native pixel memory as PNG files, and remembers each call so that tests can read it back. */
public final class ImageUtilities {
    /** The arguments of one savePng call. */
    public record SavedPng(String path, long pixels, long byteCount, int format, int width, int height) {}

    private static final List<SavedPng> SAVED = new ArrayList<>();

    private ImageUtilities() {}

    /**
     * Writes the image at the native address as a PNG file. Formats: 0 premultiplied ARGB words, 1 opaque
     * RGB words, 2 one alpha byte per pixel; rows lie byteCount / height bytes apart.
     */
    public static void savePng(String path, long pixels, long byteCount, int format, int width, int height)
            throws IOException, ReflectiveOperationException {
        synchronized (SAVED) {
            SAVED.add(new SavedPng(path, pixels, byteCount, format, width, height));
        }
        if (height <= 0 || width <= 0) {
            return;
        }
        byte[] bytes = NativeMemory.copyOut(pixels, byteCount);
        int stride = (int) (byteCount / height);
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                image.setRGB(x, y, pixel(bytes, y * stride, x, format));
            }
        }
        ImageIO.write(image, "png", new File(path));
    }

    /** Every savePng call so far, oldest first. */
    public static List<SavedPng> savedPngs() {
        synchronized (SAVED) {
            return List.copyOf(SAVED);
        }
    }

    private static int pixel(byte[] bytes, int row, int x, int format) {
        if (format == 2) {
            return (bytes[row + x] & 0xFF) << 24;
        }
        int at = row + 4 * x;
        int b = bytes[at] & 0xFF;
        int g = bytes[at + 1] & 0xFF;
        int r = bytes[at + 2] & 0xFF;
        int a = format == 1 ? 255 : bytes[at + 3] & 0xFF;
        if (a != 0 && a != 255) {
            r = Math.min(255, r * 255 / a);
            g = Math.min(255, g * 255 / a);
            b = Math.min(255, b * 255 / a);
        }
        return a << 24 | r << 16 | g << 8 | b;
    }
}
