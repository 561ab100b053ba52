package com.harlix.audio_interface.doc;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.nio.file.Path;
import java.util.List;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/**
 * Loads libHarlixTavroControlPanelApp as the application does and drives the audio-interface driver from
 * Java, with the simulated audio interface that the test's environment brings to IOKit and CoreAudio.
 */
class AudioInterfaceDriverNativeTest {
    /** The simulated interface's HID service, as its driver registers it. */
    private static final String INTERFACE = "HID:4294969873";

    private static final long TIMEOUT_MILLIS = 10_000;

    @BeforeAll
    static void load() {
        System.load(Path.of(System.getProperty("harlix.libraries"), "libHarlixTavroControlPanelApp.so")
                        .toString());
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
