package com.harlix.mac_windowing_system;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import com.harlix.standin.RecordingRunnable;
import com.harlix.standin.StandInMainLoop;
import java.nio.file.Path;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/**
 * Loads libharlix-gui-graphics-extensions as the application does and calls a native of CocoaDisplay of each
 * kind: one that runs on the caller, one handed to the main thread, and one that waits for it.
 */
class CocoaDisplayNativeTest {
    private final CocoaDisplay display = new CocoaDisplay();

    @BeforeAll
    static void load() {
        String libraries = System.getProperty("harlix.libraries");
        System.load(Path.of(libraries, "libharlix-gui-graphics-extensions.so").toString());
        System.load(Path.of(libraries, "libharlix-stand-in-main-loop.so").toString());
    }

    @Test
    void theNativesOfEachKindRunWhereTheyShould() throws InterruptedException {
        // On the caller.
        assertEquals(16, display.javaToNativeDropAction(3));
        assertEquals(1, display.nativeToJavaDropAction(8));
        // A window number that names no window: nothing starts.
        display.startFileDragAndDrop(-1, new String[] {"/tmp/take.wav"});

        // Handed to the main thread without waiting: nothing runs before it does.
        display.runOnMainThread(new RecordingRunnable("first"));
        display.runOnMainThread(new RecordingRunnable("second"));
        display.init();
        assertArrayEquals(new String[0], RecordingRunnable.takeRan());

        // The main thread runs them in order; attaching runs the event loop there, and stopping it from here
        // waits for that thread. The process has one main thread: its JNI environment is kept.
        Thread mainThread = new Thread(StandInMainLoop::runUntilIdle, "main");
        mainThread.start();
        display.stopEventLoopThread();
        mainThread.join();
        assertArrayEquals(new String[] {"first", "second"}, RecordingRunnable.takeRan());
        assertEquals("beginScreenEditing", display.takeCalls()[0]);
    }
}
