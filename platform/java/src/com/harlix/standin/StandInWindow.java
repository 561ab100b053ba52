package com.harlix.standin;

import java.nio.charset.StandardCharsets;
import java.nio.file.Path;

/**
 * The Metal layer of a window, for running without a window system: a layer on the default Metal device with
 * a drawable size, whose presented frames can be written as PNG files. The caller loads the library
 * harlix-stand-in-window first.
 */
public final class StandInWindow implements AutoCloseable {
    private long layer;

    /** A layer whose drawables are width x height pixels. */
    public StandInWindow(int width, int height) {
        layer = createLayer(width, height);
        if (layer == 0) {
            throw new IllegalStateException("No Metal device for a window layer");
        }
    }

    /** The layer's address, as the windowing system lends it to a window surface. */
    public long layerAddress() {
        return layer;
    }

    /** Writes the frame last presented into the layer as a PNG file; false when none was or it failed. */
    public boolean writePresentedFrame(Path file) {
        return writePresentedFrame(layer, file.toString().getBytes(StandardCharsets.UTF_8));
    }

    @Override
    public void close() {
        releaseLayer(layer);
        layer = 0;
    }

    private static native long createLayer(int width, int height);

    private static native void releaseLayer(long layer);

    private static native boolean writePresentedFrame(long layer, byte[] utf8Path);
}
