package com.harlix.graphics.skia;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.harlix.graphics.render_commands.SampleFrame;
import com.harlix.standin.StandInWindow;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.imageio.ImageIO;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * The application's sample frame drawn by the Skia executor on the GPU, saved from an off-screen image and
 * presented into a window's layer, as the application does it.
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
        System.load(libraries.resolve("libharlix-stand-in-window.so").toString());
    }

    @Test
    void thePresentedFrameIsTheSavedFrameOverDarkGreyWhereTheLayerIsLarger(@TempDir Path directory)
            throws IOException, ReflectiveOperationException {
        Path saved = directory.resolve("saved.png");
        assertTrue(SkiaSampleFrame.render(saved.toString()));
        Path presented = directory.resolve("presented.png");
        try (StandInWindow window = new StandInWindow(W + 20, H + 10)) {
            SkiaSampleFrame.present(window.layerAddress());
            assertTrue(window.writePresentedFrame(presented));
        }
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

    @Test
    void aWindowOpenedAfterAnotherClosedHasNoneOfItsFrames(@TempDir Path directory)
            throws ReflectiveOperationException {
        try (StandInWindow closed = new StandInWindow(W, H)) {
            SkiaSampleFrame.present(closed.layerAddress());
        }
        // Its layer may well take the memory of the closed one's.
        Path file = directory.resolve("none.png");
        try (StandInWindow window = new StandInWindow(W, H)) {
            assertFalse(window.writePresentedFrame(file));
        }
        assertFalse(Files.exists(file));
    }
}
