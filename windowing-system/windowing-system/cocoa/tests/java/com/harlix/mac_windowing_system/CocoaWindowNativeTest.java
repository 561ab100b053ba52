package com.harlix.mac_windowing_system;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;

import java.nio.file.Path;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/**
 * Loads libharlix-gui-graphics-extensions as the application does and calls the natives of the window handles
 * with a window number that names no window: each is found under its Java name and signature, and does
 * nothing.
 */
class CocoaWindowNativeTest {
    private static final long NO_WINDOW = 0;

    private final CocoaTitledWindowHandle titled = new CocoaTitledWindowHandle();

    @BeforeAll
    static void load() {
        String libraries = System.getProperty("harlix.libraries");
        System.load(Path.of(libraries, "libharlix-gui-graphics-extensions.so").toString());
    }

    @Test
    void everyWindowNativeOfANumberThatNamesNoWindowDoesNothing() {
        titled.changeTitle(NO_WINDOW, "Mixer");
        titled.setSizeHints(NO_WINDOW, 1, 1, -1, -1);
        assertFalse(titled.isMiniaturized(NO_WINDOW));
        assertFalse(titled.isZoomed(NO_WINDOW));
        titled.miniaturize(NO_WINDOW);
        titled.deminiaturize(NO_WINDOW);
        titled.zoom(NO_WINDOW);
        titled.toggleFullScreen(NO_WINDOW);
        titled.show(NO_WINDOW);
        titled.hide(NO_WINDOW);
        titled.setIsMouseCursorVisible(NO_WINDOW, false);
        titled.moveMouseCursorTo(NO_WINDOW, 1.5, 2.5);
        titled.setMouseCursorStyle(NO_WINDOW, 1);
        titled.dispose(NO_WINDOW);

        assertEquals(0, titled.takeCalls().length);
    }
}
