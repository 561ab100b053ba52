package com.harlix.mac_windowing_system;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;

import java.nio.file.Path;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/**
 * Loads libharlix-gui-graphics-extensions as the application does and goes through the life of each kind of
 * display link with its natives. No screen is attached, so no CoreVideo link can be made.
 */
class DisplayLinkNativeTest {
    @BeforeAll
    static void load() {
        String libraries = System.getProperty("harlix.libraries");
        System.load(Path.of(libraries, "libharlix-gui-graphics-extensions.so").toString());
    }

    @Test
    void aCoreVideoLinkWithoutDisplayIs0() {
        CoreVideoDisplayLink link = new CoreVideoDisplayLink();
        long context = link.createDisplayLinkContext();
        assertNotEquals(0, context);
        assertEquals(0, link.createDisplayLink(context, -1));
        assertEquals(0, link.createDisplayLink(context, 5));
        link.destroyDisplayLinkContext(context);
    }

    @Test
    void aMetalLinkStartsStopsAndIsDisposed() {
        MetalDisplayLink link = new MetalDisplayLink();
        link.supportsMetalDisplayLink();
        long scheduler = link.createDisplayLink(0, 30, 120, 60, 1);
        assertNotEquals(0, scheduler);
        link.stopDisplayLink(scheduler);
        link.startDisplayLink(scheduler);
        link.stopDisplayLink(scheduler);
        link.disposeDisplayLink(scheduler);
        assertEquals(0, link.takeEvents().length);
    }
}
