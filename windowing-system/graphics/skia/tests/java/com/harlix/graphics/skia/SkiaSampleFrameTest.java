package com.harlix.graphics.skia;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.harlix.graphics.render_commands.SampleFrame;
import com.harlix.mac_windowing_system.CocoaDisplay;
import com.harlix.mac_windowing_system.SampleWindow;
import com.harlix.standin.StandInMainLoop;
import java.awt.image.BufferedImage;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicReference;
import javax.imageio.ImageIO;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * The application's sample frame drawn by the Skia executor on the GPU, saved from an off-screen image and
 * presented into the layer of a window of the windowing system, as the application does it. The Metal
 * stand-in writes the presented frame to the file that HARLIX_PRESENTED_FRAME_FILE names.
 */
class SkiaSampleFrameTest {
    private static final int W = SkiaSampleFrame.WIDTH;
    private static final int H = SkiaSampleFrame.HEIGHT;
    // The colour a window surface clears its drawable to: 0.172 of 255, rounded.
    private static final int DARK_GREY = 0xFF2C2C2C;

    @BeforeAll
    static void load() {
        Path libraries = Path.of(System.getProperty("harlix.libraries"));
        System.load(libraries.resolve("libharlix-gui-graphics-extensions.so").toString());
        System.load(libraries.resolve("libharlix-stand-in-main-loop.so").toString());
    }

    @Test
    void thePresentedFrameIsTheSavedFrameOverDarkGreyWhereTheWindowIsLarger(@TempDir Path directory)
            throws Exception {
        Path saved = directory.resolve("saved.png");
        Path presented = Path.of(System.getenv("HARLIX_PRESENTED_FRAME_FILE"));
        Files.deleteIfExists(presented);

        // The main thread draws (its GPU context is the process's), opens
        // the window, presents into it and closes it.
        CocoaDisplay display = new CocoaDisplay();
        display.init();
        AtomicReference<Throwable> failure = new AtomicReference<>();
        CountDownLatch done = new CountDownLatch(1);
        display.runOnMainThread(() -> {
            try (SampleWindow window = new SampleWindow(display, W + 20, H + 10)) {
                assertTrue(SkiaSampleFrame.render(saved.toString()));
                SkiaSampleFrame.present(window.layerAddress());
            } catch (Throwable t) {
                failure.set(t);
            } finally {
                done.countDown();
            }
        });
        // Attaching runs the event loop on the main thread until it is stopped.
        Thread mainThread = new Thread(StandInMainLoop::runUntilIdle, "main");
        mainThread.start();
        done.await();
        display.stopEventLoopThread();
        mainThread.join();
        assertNull(failure.get());

        BufferedImage image = ImageIO.read(saved.toFile());
        BufferedImage frame = ImageIO.read(presented.toFile());
        assertEquals(W + 20, frame.getWidth());
        assertEquals(H + 10, frame.getHeight());
        assertArrayEquals(image.getRGB(0, 0, W, H, null, 0, W), frame.getRGB(0, 0, W, H, null, 0, W));
        // Inside the first level meter, drawn in a mesh with the rest of its batch.
        int[] meter = SampleFrame.FIRST_METER;
        assertEquals(meter[4], frame.getRGB((meter[0] + meter[2]) / 2, (meter[1] + meter[3]) / 2));
        assertTrue(inksWhite(frame, 28, 28, 100, 18), "the title is drawn in white");
        assertEquals(DARK_GREY, frame.getRGB(W + 10, 5));
        assertEquals(DARK_GREY, frame.getRGB(5, H + 5));
    }

    /** Whether any pixel of the area is nearly white: text, on the dark panels. */
    private static boolean inksWhite(BufferedImage image, int x, int y, int width, int height) {
        for (int pixel : image.getRGB(x, y, width, height, null, 0, width)) {
            if ((pixel & 0xFF) > 0xE0 && (pixel >> 8 & 0xFF) > 0xE0 && (pixel >> 16 & 0xFF) > 0xE0) {
                return true;
            }
        }
        return false;
    }
}
