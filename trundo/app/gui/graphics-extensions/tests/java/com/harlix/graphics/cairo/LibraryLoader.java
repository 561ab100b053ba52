package com.harlix.graphics.cairo;

/**
 * Loads a native library for the classes of the class path, as the application does: a library loaded from
 * native code without a Java caller would serve only the classes of the boot class loader.
 */
public final class LibraryLoader {
    private LibraryLoader() {}

    public static void load(String path) {
        System.load(path);
    }
}
