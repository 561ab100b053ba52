package com.harlix.graphics.skia;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.harlix.graphics.FontExtents;
import com.harlix.graphics.TextExtents;
import com.harlix.graphics.render_commands.NativeRenderCommandExecutor;
import com.harlix.graphics.render_commands.RenderCommandStream;
import com.harlix.graphics.util.NativeMemory;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/** Loads libharlix-gui-graphics-extensions as the application does and calls the Skia backend's natives. */
class SkiaNativeTest {
    private static final Path DEJAVU_SANS = Path.of("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

    @BeforeAll
    static void load() {
        System.load(Path.of(System.getProperty("harlix.libraries"), "libharlix-gui-graphics-extensions.so")
                        .toString());
        SkiaLibrary.initSkia(0);
    }

    @Test
    void renderingApisAreNoneAndMetal() {
        boolean[] available = new boolean[5];
        for (int api = 0; api < available.length; api++) {
            available[api] = SkiaGraphicsSystem.isRenderingApiAvailable(api);
        }
        assertEquals("[true, false, true, false, false]", Arrays.toString(available));
    }

    @Test
    void executorIsMadeAndDeleted() {
        long executor = SkiaGraphicsSystem.createNativeRenderCommandExecutor();
        assertNotEquals(0, executor);
        NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(executor);
    }

    @Test
    void aSharedOffScreenImageDrawsIntoTheOriginalsPixelsAfterTheOriginalIsDestroyed()
            throws ReflectiveOperationException {
        long pixels = NativeMemory.copyIn(new byte[2 * 2 * 4]);
        long executor = SkiaGraphicsSystem.createNativeRenderCommandExecutor();
        try {
            long image = SkiaOffScreenImage.createOffScreenBitmapWithContent(pixels, 2, 2, 8, 0);
            NativeRenderCommandExecutor.registerResource(
                    executor, 1, SkiaOffScreenImage.createNativeOffScreenImage(image));
            SkiaOffScreenImage.destroy(image);
            SkiaOffScreenImage.destroy(0);
            RenderCommandStream s = new RenderCommandStream();
            s.command(47).i32(1).i32(2); // an output of the shared image
            s.command(46).i32(2);
            s.command(8).i32(0xFFFF0000);
            s.command(35); // paint
            s.executeOn(executor);
            byte[] red = {0, 0, (byte) 0xFF, (byte) 0xFF}; // blue, green, red, alpha
            byte[] drawn = NativeMemory.copyOut(pixels, 16);
            for (int pixel = 0; pixel < 4; pixel++) {
                assertArrayEquals(red, Arrays.copyOfRange(drawn, 4 * pixel, 4 * pixel + 4), "pixel " + pixel);
            }
        } finally {
            NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(executor);
            NativeMemory.free(pixels);
        }
    }

    @Test
    void facesFromAFileAndFromBytesMeasureAlike() throws IOException {
        long fromFile = SkiaFontSystem.loadFontFaceWithPath(DEJAVU_SANS.toString());
        long fromBytes = SkiaFontSystem.loadFontFaceWithData(Files.readAllBytes(DEJAVU_SANS));
        assertNotEquals(0, fromFile);
        assertNotEquals(0, fromBytes);
        long[] fonts = {SkiaScaledFont.create(fromFile, 2048), SkiaScaledFont.create(fromBytes, 2048)};
        for (long font : fonts) {
            // DejaVu Sans: ascender 1901, descender 483 of 2048 units, no line gap; 'H' advances 1540.
            FontExtents extents = SkiaScaledFont.getFontExtents(font);
            assertEquals(1901, extents.ascent);
            assertEquals(483, extents.descent);
            assertEquals(2384, extents.height);
            TextExtents h = SkiaScaledFont.getTextExtents(font, "H");
            assertEquals(1540, h.xAdvance);
            assertEquals(-h.height, h.yBearing);
            SkiaScaledFont.destroy(font);
        }
        SkiaFontFace.destroyFont(fromFile);
        SkiaFontFace.destroyFont(fromBytes);
    }

    @Test
    void noFontGivesNoHandleAndNoHandleNoExtents() {
        assertEquals(0, SkiaFontSystem.loadFontFaceWithPath("/usr/share/fonts/truetype/dejavu/missing.ttf"));
        assertEquals(0, SkiaFontSystem.loadFontFaceWithData(new byte[16]));
        assertEquals(0, SkiaScaledFont.create(0, 12));
        assertNull(SkiaScaledFont.getFontExtents(0));
        assertNull(SkiaScaledFont.getTextExtents(0, "H"));
    }

    @Test
    void registeredFontsDrawText() throws ReflectiveOperationException {
        long pixels = NativeMemory.copyIn(new byte[32 * 32 * 4]);
        long executor = SkiaGraphicsSystem.createNativeRenderCommandExecutor();
        long face = SkiaFontSystem.loadFontFaceWithPath(DEJAVU_SANS.toString());
        long font = SkiaScaledFont.create(face, 20);
        try {
            long image = SkiaOffScreenImage.createOffScreenBitmapWithContent(pixels, 32, 32, 128, 0);
            NativeRenderCommandExecutor.registerResource(
                    executor, 1, SkiaOffScreenImage.createNativeOffScreenImage(image));
            SkiaOffScreenImage.destroy(image);
            NativeRenderCommandExecutor.registerResource(
                    executor, 3, SkiaScaledFont.createNativeScaledFont(font));
            RenderCommandStream s = new RenderCommandStream();
            s.command(47).i32(1).i32(2); // an output of the image
            s.command(46).i32(2);
            s.command(50).i32(3); // the scaled font
            s.command(55).f64(4).f64(24).string("H").i32(0xFFFFFFFF); // drawText
            s.executeOn(executor);
            byte[] drawn = NativeMemory.copyOut(pixels, 32 * 32 * 4);
            int inked = 0;
            for (byte b : drawn) {
                inked += b != 0 ? 1 : 0;
            }
            assertTrue(inked > 0, "the text was drawn");
        } finally {
            NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(executor);
            SkiaScaledFont.destroy(font);
            SkiaFontFace.destroyFont(face);
            NativeMemory.free(pixels);
        }
    }
}
