package com.harlix.graphics.skia;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;

import com.harlix.graphics.render_commands.NativeRenderCommandExecutor;
import com.harlix.graphics.render_commands.RenderCommandStream;
import com.harlix.graphics.util.NativeMemory;
import java.nio.file.Path;
import java.util.Arrays;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/** Loads libharlix-gui-graphics-extensions as the application does and calls the Skia backend's natives. */
class SkiaNativeTest {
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
}
