package com.harlix.base.blake3;

import java.security.MessageDigest;

/**
 * BLAKE3 digests (unkeyed, 32 bytes) computed by the native library blake3-jni, which the application
 * loads. Each object owns one native hashing state, released by {@link #close()}.
 */
public final class Blake3 extends MessageDigest implements AutoCloseable {
    public static final int DIGEST_LENGTH = 32;

    private long context;

    public Blake3() {
        super("BLAKE3");
        context = createContext();
    }

    @Override
    protected int engineGetDigestLength() {
        return DIGEST_LENGTH;
    }

    @Override
    protected void engineUpdate(byte input) {
        engineUpdate(context, input);
    }

    @Override
    protected void engineUpdate(byte[] input, int offset, int length) {
        engineUpdate(context, input, offset, length);
    }

    @Override
    protected byte[] engineDigest() {
        byte[] digest = engineDigest(context);
        engineReset();
        return digest;
    }

    /** The native state cannot be reset: a new one replaces it. */
    @Override
    protected void engineReset() {
        long old = context;
        context = createContext();
        releaseContext(old);
    }

    @Override
    public void close() {
        releaseContext(context);
        context = 0;
    }

    static native long createContext();

    static native void releaseContext(long context);

    static native void engineUpdate(long context, byte input);

    static native void engineUpdate(long context, byte[] input, int offset, int length);

    static native byte[] engineDigest(long context);
}
