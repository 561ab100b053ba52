package com.harlix.audio_interface.kelvo.ht32;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;
import java.util.function.Consumer;
import org.junit.jupiter.api.Test;

/**
 * Calls flashImpl through a declaration whose progress has no accept(double), as a Java side out of step with
 * the library would: the result code must reach Java, not an exception.
 */
class NativeHT32FlasherOutOfStepTest {
    @Test
    void progressWithoutAcceptIsResultCode2() throws Exception {
        URL jar = Path.of(System.getenv("HARLIX_OUT_OF_STEP_JAR")).toUri().toURL();
        try (URLClassLoader loader =
                        new URLClassLoader(new URL[] {jar}, ClassLoader.getPlatformClassLoader())) {
            Class<?> flasher = loader.loadClass("com.harlix.audio_interface.kelvo.ht32.NativeHT32Flasher");
            flasher.getMethod("load", String.class)
                    .invoke(null,
                            Path.of(System.getProperty("harlix.libraries"),
                                        "libHarlixTavroControlPanelApp.so")
                                    .toString());
            Consumer<Double> progress = fraction -> {};

            Object result = flasher.getMethod("flashImpl", byte[].class, Consumer.class)
                                    .invoke(null, new byte[40], progress);

            assertEquals(2, result);
        }
    }
}
