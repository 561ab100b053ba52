package com.harlix.base.blake3;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HexFormat;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/** Loads libblake3-jni as the application does and calls each of its natives from Java. */
class Blake3NativeTest {
    private static final String EMPTY = "af1349b9f5f9a1a6a0404dea36dcc9499bcb25c9adc112b7cc9a93cae41f3262";
    private static final String ABC = "6437b3ac38465133ffb63b75273a8db548c558465d79db03fd359c6cd5bd9d85";

    @BeforeAll
    static void load() {
        System.load(Path.of(System.getProperty("harlix.libraries"), "libblake3-jni.so").toString());
    }

    private static String hex(byte[] digest) {
        return HexFormat.of().formatHex(digest);
    }

    /** The input of the published BLAKE3 test vectors: 0, 1, ..., 250, 0, 1, ... */
    private static byte[] vectorInput(int length) {
        byte[] input = new byte[length];
        for (int i = 0; i < length; i++) {
            input[i] = (byte) (i % 251);
        }
        return input;
    }

    @Test
    void everyNativeIsBoundUnderItsName() {
        long context = Blake3.createContext();
        try {
            Blake3.engineUpdate(context, (byte) 'a');
            Blake3.engineUpdate(context, "xbcx".getBytes(StandardCharsets.US_ASCII), 1, 2);
            assertEquals(ABC, hex(Blake3.engineDigest(context)));
        } finally {
            Blake3.releaseContext(context);
        }
    }

    @Test
    void messageDigestInterfaceDigestsAndStartsAfresh() {
        try (Blake3 digest = new Blake3()) {
            assertEquals(ABC, hex(digest.digest("abc".getBytes(StandardCharsets.US_ASCII))));
            assertEquals(ABC, hex(digest.digest("abc".getBytes(StandardCharsets.US_ASCII))));
            assertEquals(32, digest.getDigestLength());
        }
    }

    @Test
    void sliceOutsideTheArrayThrowsInJava() {
        long context = Blake3.createContext();
        try {
            byte[] array = new byte[8];
            assertThrows(ArrayIndexOutOfBoundsException.class,
                    () -> Blake3.engineUpdate(context, array, 1, Integer.MAX_VALUE));
            assertThrows(NullPointerException.class, () -> Blake3.engineUpdate(context, null, 0, 0));
            assertEquals(EMPTY, hex(Blake3.engineDigest(context)));
        } finally {
            Blake3.releaseContext(context);
        }
    }

    @Test
    void fourThreadsHashOnSeparateContextsAtOnce() throws Exception {
        // Published BLAKE3 test vectors, one length per thread.
        int[] lengths = {65, 1025, 8193, 102400};
        String[] expected = {
                "de1e5fa0be70df6d2be8fffd0e99ceaa8eb6e8c93a63f2d8d1c30ecb6b263dee",
                "d00278ae47eb27b34faecf67b4fe263f82d5412916c1ffd97c8cb7fb814b8444",
                "bab6c09cb8ce8cf459261398d2e7aef35700bf488116ceb94a36d0f5f1b7bc3b",
                "bc3e3d41a1146b069abffad3c0d44860cf664390afce4d9661f7902e7943e085",
        };
        CountDownLatch start = new CountDownLatch(1);
        ExecutorService threads = Executors.newFixedThreadPool(lengths.length);
        try {
            List<Future<List<String>>> results = new ArrayList<>();
            for (int length : lengths) {
                Callable<List<String>> hashing = () -> {
                    byte[] input = vectorInput(length);
                    start.await();
                    List<String> digests = new ArrayList<>();
                    for (int round = 0; round < 200; round++) {
                        try (Blake3 digest = new Blake3()) {
                            for (int fed = 0, piece = 1 + round % 97; fed < length; fed += piece) {
                                digest.update(input, fed, Math.min(piece, length - fed));
                            }
                            digests.add(hex(digest.digest()));
                        }
                    }
                    return digests;
                };
                results.add(threads.submit(hashing));
            }
            start.countDown();
            for (int i = 0; i < lengths.length; i++) {
                for (String digest : results.get(i).get()) {
                    assertEquals(expected[i], digest, "length " + lengths[i]);
                }
            }
        } finally {
            threads.shutdownNow();
        }
    }
}
