package com.harlix.base.blake3;

/** Feeds arrays to a native BLAKE3 context from Java, as the application's digests do. */
final class Blake3Throughput {
    private Blake3Throughput() {}

    /** Loads the binding for this class loader, as the application does for its own. */
    static void load(String library) {
        System.load(library);
    }

    static long open() {
        return Blake3.createContext();
    }

    static void close(long context) {
        Blake3.releaseContext(context);
    }

    static void update(long context, byte[] data, int times) {
        for (int i = 0; i < times; i++) {
            Blake3.engineUpdate(context, data, 0, data.length);
        }
    }
}
