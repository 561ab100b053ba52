package com.harlix.audio_interface.doc;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.File;
import java.net.URISyntaxException;
import java.nio.file.Path;
import java.util.List;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.Timeout;

/**
 * Loads libHarlixTavroControlPanelApp as the application does and drives the audio-interface driver from
 * Java, with the simulated audio interface that the test's environment brings to IOKit and CoreAudio. A test
 * that has not ended after a minute fails, even when it is stuck in native code.
 */
@Timeout(value = 60, threadMode = Timeout.ThreadMode.SEPARATE_THREAD)
class AudioInterfaceDriverNativeTest {
    /** The simulated interface's HID service, as its driver registers it. */
    private static final String INTERFACE = "HID:4294969873";

    private static final long TIMEOUT_MILLIS = 10_000;

    @BeforeAll
    static void load() {
        loadLibrary();
    }

    private static void loadLibrary() {
        System.load(Path.of(System.getProperty("harlix.libraries"), "libHarlixTavroControlPanelApp.so")
                        .toString());
    }

    /**
     * A Java program whose main starts a driver and returns while it runs, as an application may: the virtual
     * machine must still end.
     */
    public static final class DriverLeftRunning {
        public static void main(String[] args) throws InterruptedException {
            loadLibrary();
            AudioInterfaceDriver driver = new AudioInterfaceDriver();
            driver.start(INTERFACE);
            if (!driver.awaitSampleRates(1, TIMEOUT_MILLIS)) {
                System.exit(2);
            }
        }
    }

    @Test
    void aDriverLeftRunningLetsTheVirtualMachineEnd() throws Exception {
        Process child = new ProcessBuilder(Path.of(System.getProperty("java.home"), "bin", "java").toString(),
                "-Xcheck:jni", "-Dharlix.libraries=" + System.getProperty("harlix.libraries"), "-cp",
                locationOf(AudioInterfaceDriver.class) + File.pathSeparator
                        + locationOf(DriverLeftRunning.class),
                DriverLeftRunning.class.getName())
                                .inheritIO()
                                .start();
        boolean ended = child.waitFor(30, TimeUnit.SECONDS);
        if (!ended) {
            child.destroyForcibly();
        }
        assertTrue(ended, "the virtual machine did not end after main returned");
        assertEquals(0, child.exitValue());
    }

    private static String locationOf(Class<?> loaded) throws URISyntaxException {
        return Path.of(loaded.getProtectionDomain().getCodeSource().getLocation().toURI()).toString();
    }

    @Test
    void reportsTheRateSetsAnotherAndReportsTheChange() throws InterruptedException {
        AudioInterfaceDriver driver = new AudioInterfaceDriver();
        driver.start(INTERFACE);
        try {
            assertTrue(driver.awaitSampleRates(1, TIMEOUT_MILLIS));
            driver.setSampleRate(96000);
            assertTrue(driver.awaitSampleRates(2, TIMEOUT_MILLIS));
        } finally {
            driver.stop();
        }
        assertEquals(List.of(48000.0, 96000.0), driver.sampleRates());
    }

    @Test
    void aDriverNotStartedIgnoresItsSetters() {
        AudioInterfaceDriver driver = new AudioInterfaceDriver();
        driver.setSampleRate(44100);
        driver.setBufferSize(256);
        driver.setNumberOfUsbIrps(4);
        driver.stop();
        assertEquals(List.of(), driver.sampleRates());
    }
}
