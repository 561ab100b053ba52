package com.harlix.mac_windowing_system;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;

import com.harlix.standin.StandInMainLoop;
import java.nio.file.Path;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/**
 * Loads libharlix-gui-graphics-extensions as the application does and shows a file dialog through its native:
 * called on the main thread, it begins the panel there and returns before the user has answered.
 */
class CocoaFileDialogNativeTest {
    @BeforeAll
    static void load() {
        String libraries = System.getProperty("harlix.libraries");
        System.load(Path.of(libraries, "libharlix-gui-graphics-extensions.so").toString());
        System.load(Path.of(libraries, "libharlix-stand-in-main-loop.so").toString());
    }

    @Test
    void showNativeReturnsWithThePanelBegunAndNoAnswerYet() {
        // Running the main loop here makes this thread the main thread.
        StandInMainLoop.runUntilIdle();
        CocoaFileDialog dialog = new CocoaFileDialog();

        dialog.showNative(0, "Export", true, false, true, false, false, null, null, "Take.wav");
        StandInMainLoop.runUntilIdle();

        assertArrayEquals(new String[0], dialog.takeCalls());
    }
}
