package com.harlix.audio_interface.kelvo.ht32;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/**
 * Loads libHarlixTavroControlPanelApp as the application does and calls each of its natives from Java, with
 * the simulated audio interface that the test's environment preloads.
 */
class NativeHT32FlasherNativeTest {
    @BeforeAll
    static void load() {
        System.load(Path.of(System.getProperty("harlix.libraries"), "libHarlixTavroControlPanelApp.so")
                        .toString());
    }

    @Test
    void readsTheFirmwareVersion() {
        assertEquals(0x0203, NativeHT32Flasher.getFirmwareVersionImpl());
    }

    @Test
    void updatesTheFirmwareAndReportsProgress() {
        List<Double> fractions = new ArrayList<>();
        assertEquals(0, NativeHT32Flasher.flashImpl(new byte[70], fractions::add));
        assertEquals(List.of((double) (1.0f / 4), (double) (2.0f / 4), (double) (3.0f / 4), 1.0), fractions);
    }

    @Test
    void nullImageIsResultCode2() {
        assertEquals(2, NativeHT32Flasher.flashImpl(null, null));
    }
}
