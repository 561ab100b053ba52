package com.harlix.graphics.skia;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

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
        // Inside the first level-meter rectangle, (16, 224) to (23, 232).
        assertEquals(0xFF002830, frame.getRGB(19, 228));
        assertEquals(DARK_GREY, frame.getRGB(W + 10, 5));
        assertEquals(DARK_GREY, frame.getRGB(5, H + 5));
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
