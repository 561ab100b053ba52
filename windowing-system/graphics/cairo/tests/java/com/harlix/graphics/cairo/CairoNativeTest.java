package com.harlix.graphics.cairo;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.harlix.graphics.render_commands.NativeRenderCommandExecutor;
import com.harlix.graphics.util.ImageUtilities;
import com.harlix.graphics.util.NativeMemory;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import javax.imageio.ImageIO;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** Loads libharlix-gui-graphics-extensions as the application does and drives the Cairo backend's natives. */
class CairoNativeTest {
    @BeforeAll
    static void load() {
        System.load(Path.of(System.getProperty("harlix.libraries"), "libharlix-gui-graphics-extensions.so")
                        .toString());
    }

    @Test
    void wrappersBecomeResourcesOfAnExecutor() throws ReflectiveOperationException {
        long executor = CairoGraphicsSystem.createNativeRenderCommandExecutor();
        assertNotEquals(0, executor);
        long face = CairoGraphicsSystem.getToyFontFace();
        assertNotEquals(0, face);
        long options = CairoFontOptions.createDefault();
        long font = CairoScaledFont.create(face, options, 12);
        NativeRenderCommandExecutor.registerResource(executor, 1, CairoFontFace.createNativeFontFace(face));
        NativeRenderCommandExecutor.registerResource(
                executor, 2, CairoScaledFont.createNativeScaledFont(font));
        NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(executor);
        CairoScaledFont.dispose(font);
        CairoFontOptions.destroy(options);
        CairoFontFace.destroyFont(face);
        long pixels = NativeMemory.copyIn(new byte[2 * 2 * 4]);
        NativeRenderCommandExecutor.deleteNativeRenderCommandResource(
                CairoBitmap.createNativeOffScreenImage(pixels, 2, 2, 0));
        NativeMemory.free(pixels);
    }

    /** 0 is what the font loaders return when they fail: Java hears of it rather than the process ending. */
    @Test
    void handlesOfZeroThrowNullPointerException() {
        long options = CairoFontOptions.createDefault();
        assertEquals("no cairo font face: the handle is 0",
                assertThrows(NullPointerException.class, () -> CairoScaledFont.create(0, options, 12))
                        .getMessage());
        CairoFontOptions.destroy(options);
        assertEquals("no cairo surface: the handle is 0",
                assertThrows(NullPointerException.class, () -> CairoSurface.flush(0)).getMessage());
        assertEquals("no cairo pattern: the handle is 0",
                assertThrows(
                        NullPointerException.class, () -> CairoGradientPattern.addColorStopRGB(0, 0, 1, 0, 0))
                        .getMessage());
        assertEquals("no cairo context: the handle is 0",
                assertThrows(NullPointerException.class, () -> CairoGraphicsOutput.translate(0, 1, 1))
                        .getMessage());
    }

    @Test
    void theSampleFrameIsSavedAsAPng(@TempDir Path directory)
            throws IOException, ReflectiveOperationException {
        Path frame = directory.resolve("frame.png");
        assertTrue(CairoSampleFrame.render(frame.toString()));
        List<ImageUtilities.SavedPng> saved = ImageUtilities.savedPngs();
        ImageUtilities.SavedPng last = saved.get(saved.size() - 1);
        assertEquals(frame.toString(), last.path());
        assertEquals(480L * 240 * 4, last.byteCount());
        BufferedImage image = ImageIO.read(frame.toFile());
        assertEquals(480, image.getWidth());
        assertEquals(240, image.getHeight());
        assertArrayEquals(
                new byte[] {(byte) 0x89, 'P', 'N', 'G'}, Arrays.copyOf(Files.readAllBytes(frame), 4));
    }
}
