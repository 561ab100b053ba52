package com.harlix.graphics.skia;

import com.harlix.graphics.render_commands.NativeRenderCommandExecutor;
import com.harlix.graphics.render_commands.RecordingAsyncListener;
import com.harlix.graphics.render_commands.RenderCommandStream;
import com.harlix.graphics.render_commands.SampleFrame;

/**
 * Renders the sample frame through the Skia executor on the GPU: into an off-screen image saved as PNG, or
 * into a window surface that presents it into a window's Metal layer.
 */
public final class SkiaSampleFrame {
    /** The backend type that draws on the GPU. */
    public static final int METAL = 2;

    public static final int WIDTH = SampleFrame.WIDTH;
    public static final int HEIGHT = SampleFrame.HEIGHT;
    private static final int IMAGE = 1;
    private static final int FONT_FACE = 3;
    private static final int LISTENER = 5;
    private static final int WINDOW = 6;

    private SkiaSampleFrame() {}

    /** Renders the frame, saves it at the path and returns whether the save was reported complete. */
    public static boolean render(String path) throws ReflectiveOperationException {
        long executor = executorWithFontFace();
        try {
            RecordingAsyncListener listener = new RecordingAsyncListener();
            NativeRenderCommandExecutor.registerAsyncListener(executor, LISTENER, listener);
            RenderCommandStream s = new RenderCommandStream();
            s.command(39).i32(IMAGE).i32(WIDTH).i32(HEIGHT).i32(0); // off-screen image, ARGB32
            SampleFrame.draw(s, IMAGE, FONT_FACE);
            s.command(66).i32(IMAGE).string(path).i32(LISTENER); // save
            s.executeOn(executor);
            return listener.completedTasks() == 1;
        } finally {
            NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(executor);
        }
    }

    /**
     * Renders the frame into a window surface on the Metal layer at that address, with its whole area
     * damaged, and ends the frame: the layer's next drawable presents it.
     */
    public static void present(long layer) throws ReflectiveOperationException {
        long executor = executorWithFontFace();
        try {
            RenderCommandStream s = new RenderCommandStream();
            s.command(76).i32(WINDOW).i64(layer).i32(WIDTH).i32(HEIGHT);
            SampleFrame.draw(s, WINDOW, FONT_FACE);
            s.command(78).i32(WINDOW).i32(1).i64(0).i64(0).i64(WIDTH).i64(HEIGHT); // damaged areas
            s.executeOn(executor);
            NativeRenderCommandExecutor.endFrame(executor);
        } finally {
            NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(executor);
        }
    }

    /** An executor drawing on the GPU, with the frame's font face registered as FONT_FACE. */
    private static long executorWithFontFace() throws ReflectiveOperationException {
        SkiaLibrary.initSkia(METAL);
        long executor = SkiaGraphicsSystem.createNativeRenderCommandExecutor();
        long face = SkiaFontSystem.loadFontFaceWithPath(SampleFrame.DEJAVU_SANS.toString());
        // The executor's copy shares the typeface, which lives on with it.
        NativeRenderCommandExecutor.registerResource(
                executor, FONT_FACE, SkiaFontFace.createNativeFontFace(face));
        SkiaFontFace.destroyFont(face);
        return executor;
    }
}
