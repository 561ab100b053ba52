package com.harlix.graphics;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import com.harlix.graphics.render_commands.NativeRenderCommandExecutor;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Path;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/**
 * Loads libharlix-gui-graphics-extensions as the application does and calls the graphics core's natives that
 * need no executor from a backend.
 */
class GraphicsCoreNativeTest {
    @BeforeAll
    static void load() {
        System.load(Path.of(System.getProperty("harlix.libraries"), "libharlix-gui-graphics-extensions.so")
                        .toString());
    }

    @Test
    void deletingNothingIsBoundAndDoesNothing() {
        NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(0);
        NativeRenderCommandExecutor.deleteNativeRenderCommandResource(0);
    }

    @Test
    void convoluteWithAnIdentityKernelCopiesThePlane() {
        ByteBuffer source = ByteBuffer.allocateDirect(6).put(new byte[] {1, 2, 3, 4, 5, 6});
        ByteBuffer destination = ByteBuffer.allocateDirect(6);
        AbstractBitmap.convolute(destination, source, 3, 2, 3, 1, 1, 8, new short[] {256}, 1, 0, 0, 1.0f);
        byte[] result = new byte[6];
        destination.get(0, result);
        assertArrayEquals(new byte[] {1, 2, 3, 4, 5, 6}, result);
    }

    @Test
    void shiftAreaMovesThePixels() {
        ByteBuffer pixels = ByteBuffer.allocateDirect(16).order(ByteOrder.nativeOrder());
        pixels.asIntBuffer().put(new int[] {1, 2, 3, 4});
        AbstractBitmap.shiftArea(pixels, 1, 0, 4, 1, 4, 1);
        int[] result = new int[4];
        pixels.asIntBuffer().get(result);
        assertArrayEquals(new int[] {1, 1, 2, 3}, result);
    }

    @Test
    void buffersThatAreNotDirectAreRefused() {
        assertThrows(IllegalArgumentException.class,
                () -> AbstractBitmap.shiftArea(ByteBuffer.allocate(16), 1, 0, 4, 1, 4, 1));
    }
}
