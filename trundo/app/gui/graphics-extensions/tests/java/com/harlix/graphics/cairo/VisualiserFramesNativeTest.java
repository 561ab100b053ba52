package com.harlix.graphics.cairo;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Path;
import javax.imageio.ImageIO;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * Loads libharlix-gui-graphics-extensions as the application does and draws the visualisers through it: both
 * graphics extensions must have registered their classes when the library was loaded (binding a class that no
 * extension registered would end the process).
 */
class VisualiserFramesNativeTest {
    private static final int BLACK = 0xFF000000;
    private static final int TRACE = 0xFF40E0A0;

    @BeforeAll
    static void load() {
        Path libraries = Path.of(System.getProperty("harlix.libraries"));
        System.load(libraries.resolve("libharlix-gui-graphics-extensions.so").toString());
        System.load(libraries.resolve("libharlix-stand-in-audio-engine.so").toString());
    }

    @Test
    void theOscilloscopeAndTheSonogramDrawTheSignal(@TempDir Path directory)
            throws IOException, ReflectiveOperationException {
        Path oscilloscopeFile = directory.resolve("oscilloscope.png");
        Path sonogramFile = directory.resolve("sonogram.png");
        assertTrue(CairoVisualiserFrames.render(oscilloscopeFile, sonogramFile));

        BufferedImage oscilloscope = ImageIO.read(oscilloscopeFile.toFile());
        assertEquals(CairoVisualiserFrames.OSCILLOSCOPE_WIDTH, oscilloscope.getWidth());
        // The chord peaks at 0.8 of the range: the trace touches every column and stays off the margins.
        for (int x = 0; x < oscilloscope.getWidth(); x++) {
            int traced = 0;
            for (int y = 0; y < oscilloscope.getHeight(); y++) {
                if (oscilloscope.getRGB(x, y) == TRACE) {
                    assertTrue(y >= 10 && y < oscilloscope.getHeight() - 10, "trace on row " + y);
                    traced++;
                }
            }
            assertTrue(traced > 0, "no trace in column " + x);
        }

        BufferedImage sonogram = ImageIO.read(sonogramFile.toFile());
        assertEquals(CairoVisualiserFrames.SONOGRAM_WIDTH, sonogram.getWidth());
        // One column a frame, the newest twice: the columns before the first frame's stay black.
        int frames = (int) ((CairoVisualiserFrames.SWEEP_SECONDS + CairoVisualiserFrames.CHORD_SECONDS)
                * CairoVisualiserFrames.FRAMES_PER_SECOND);
        for (int y = 0; y < sonogram.getHeight(); y++) {
            assertEquals(BLACK, sonogram.getRGB(sonogram.getWidth() - frames - 2, y), "row " + y);
        }
        // The last column: the chord's four notes bright, the space between them dark.
        int last = sonogram.getWidth() - 1;
        for (int note : new int[] {57, 61, 64, 69}) {
            assertTrue(brightness(sonogram, last, rowOf(sonogram, note)) > 128, "note " + note);
        }
        assertTrue(brightness(sonogram, last, rowOf(sonogram, 66.5)) < 16, "between the notes");
    }

    /** Where the sonogram shows a MIDI note. */
    private static int rowOf(BufferedImage sonogram, double note) {
        double span =
                CairoVisualiserFrames.SONOGRAM_HIGHEST_NOTE - CairoVisualiserFrames.SONOGRAM_LOWEST_NOTE;
        return (int) ((1 - (note - CairoVisualiserFrames.SONOGRAM_LOWEST_NOTE) / span)
                * sonogram.getHeight());
    }

    /** The brightest colour component of the pixel and its neighbours in the column. */
    private static int brightness(BufferedImage image, int x, int y) {
        int brightest = 0;
        for (int row = y - 1; row <= y + 1; row++) {
            int rgb = image.getRGB(x, row);
            brightest =
                    Math.max(brightest, Math.max(rgb >> 16 & 0xFF, Math.max(rgb >> 8 & 0xFF, rgb & 0xFF)));
        }
        return brightest;
    }
}
