package com.harlix.audio_interface.kelvo.ht32;

import java.util.function.Consumer;

/**
 * The flasher's natives as a Java side out of step with the library would declare them: its progress is a
 * Consumer, which has no accept(double). Loaded by a class loader of its own, beside the real declaration.
 */
public final class NativeHT32Flasher {
    private NativeHT32Flasher() {}

    /** Loads the library for this class loader. */
    public static void load(String library) {
        System.load(library);
    }

    public static native int flashImpl(byte[] image, Consumer<Double> progress);
}
