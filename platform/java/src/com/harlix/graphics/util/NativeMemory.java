package com.harlix.graphics.util;

import java.lang.reflect.Field;
import java.lang.reflect.Method;

/** Copies bytes between Java arrays and native memory that only an address names. */
public final class NativeMemory {
    private static final Object UNSAFE;
    private static final long BYTE_ARRAY_BASE;
    private static final Method ALLOCATE;
    private static final Method FREE;
    private static final Method COPY;

    static {
        try {
            Class<?> unsafeClass = Class.forName("sun.misc.Unsafe");
            Field theUnsafe = unsafeClass.getDeclaredField("theUnsafe");
            theUnsafe.setAccessible(true);
            UNSAFE = theUnsafe.get(null);
            BYTE_ARRAY_BASE = ((Number) unsafeClass.getMethod("arrayBaseOffset", Class.class)
                                       .invoke(UNSAFE, byte[].class))
                                      .longValue();
            ALLOCATE = unsafeClass.getMethod("allocateMemory", long.class);
            FREE = unsafeClass.getMethod("freeMemory", long.class);
            COPY = unsafeClass.getMethod(
                    "copyMemory", Object.class, long.class, Object.class, long.class, long.class);
        } catch (ReflectiveOperationException e) {
            throw new ExceptionInInitializerError(e);
        }
    }

    private NativeMemory() {}

    /** New native memory holding the bytes; release it with free. */
    public static long copyIn(byte[] bytes) throws ReflectiveOperationException {
        long address = (Long) ALLOCATE.invoke(UNSAFE, (long) Math.max(bytes.length, 1));
        COPY.invoke(UNSAFE, bytes, BYTE_ARRAY_BASE, null, address, (long) bytes.length);
        return address;
    }

    /** The byteCount bytes at the address. */
    public static byte[] copyOut(long address, long byteCount) throws ReflectiveOperationException {
        byte[] bytes = new byte[Math.toIntExact(byteCount)];
        COPY.invoke(UNSAFE, null, address, bytes, BYTE_ARRAY_BASE, byteCount);
        return bytes;
    }

    public static void free(long address) throws ReflectiveOperationException {
        FREE.invoke(UNSAFE, address);
    }
}
