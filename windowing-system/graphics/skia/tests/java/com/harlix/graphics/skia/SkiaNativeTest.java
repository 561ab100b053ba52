package com.harlix.graphics.skia;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;

import com.harlix.graphics.render_commands.NativeRenderCommandExecutor;
import java.nio.file.Path;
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
        assertEquals("[true, false, true, false, false]", java.util.Arrays.toString(available));
    }

    @Test
    void executorIsMadeAndDeleted() {
        long executor = SkiaGraphicsSystem.createNativeRenderCommandExecutor();
        assertNotEquals(0, executor);
        NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(executor);
    }

    @Test
    void offScreenImageIsSharedWithAnExecutorAndDestroyed() {
        long executor = SkiaGraphicsSystem.createNativeRenderCommandExecutor();
        long image = SkiaOffScreenImage.createOffScreenSurface(8, 8, 0);
        assertNotEquals(0, image);
        long shared = SkiaOffScreenImage.createNativeOffScreenImage(image);
        NativeRenderCommandExecutor.registerResource(executor, 1, shared);
        SkiaOffScreenImage.destroy(image);
        SkiaOffScreenImage.destroy(0);
        NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(executor);
    }
}
