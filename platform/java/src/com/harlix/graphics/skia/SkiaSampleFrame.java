package com.harlix.graphics.skia;

import com.harlix.graphics.render_commands.NativeRenderCommandExecutor;
import com.harlix.graphics.render_commands.RecordingAsyncListener;
import com.harlix.graphics.render_commands.RenderCommandStream;

/**
 * Renders one sample frame through the Skia executor on the GPU: into an off-screen image saved as PNG, or
 * into a window surface that presents it into a window's Metal layer.
 */
public final class SkiaSampleFrame {
    /** The backend type that draws on the GPU. */
    public static final int METAL = 2;

    public static final int WIDTH = 480;
    public static final int HEIGHT = 240;
    private static final int IMAGE = 1;
    private static final int OUTPUT = 2;
    private static final int GRADIENT = 3;
    private static final int MESH = 4;
    private static final int LISTENER = 5;
    private static final int WINDOW = 6;

    private SkiaSampleFrame() {}

    /** Renders the frame, saves it at the path and returns whether the save was reported complete. */
    public static boolean render(String path) throws ReflectiveOperationException {
        SkiaLibrary.initSkia(METAL);
        long executor = SkiaGraphicsSystem.createNativeRenderCommandExecutor();
        try {
            RecordingAsyncListener listener = new RecordingAsyncListener();
            NativeRenderCommandExecutor.registerAsyncListener(executor, LISTENER, listener);
            RenderCommandStream s = new RenderCommandStream();
            s.command(39).i32(IMAGE).i32(WIDTH).i32(HEIGHT).i32(0); // off-screen image, ARGB32
            draw(s, IMAGE);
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
        SkiaLibrary.initSkia(METAL);
        long executor = SkiaGraphicsSystem.createNativeRenderCommandExecutor();
        try {
            RenderCommandStream s = new RenderCommandStream();
            s.command(76).i32(WINDOW).i64(layer).i32(WIDTH).i32(HEIGHT);
            draw(s, WINDOW);
            s.command(78).i32(WINDOW).i32(1).i64(0).i64(0).i64(WIDTH).i64(HEIGHT); // damaged areas
            s.executeOn(executor);
            NativeRenderCommandExecutor.endFrame(executor);
        } finally {
            NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(executor);
        }
    }

    /** Draws the frame through a new output of the surface. */
    private static void draw(RenderCommandStream s, int surface) {
        s.command(47).i32(surface).i32(OUTPUT); // the surface's output
        s.command(46).i32(OUTPUT);
        // Background: a radial glow.
        s.command(56).i32(GRADIENT).f64(240).f64(120).f64(0).f64(240).f64(120).f64(260);
        s.command(52).i32(GRADIENT).f64(0).i32(0xFF2A3440);
        s.command(52).i32(GRADIENT).f64(1).i32(0xFF0C1014);
        s.command(9).i32(GRADIENT);
        s.command(35); // paint
        // Rounded panels with outlines.
        for (int i = 0; i < 3; i++) {
            s.command(8).i32(0xFF2E3A46);
            s.command(37).f64(16 + 72 * i).f64(16).f64(60).f64(100).f64(8).i32(15);
            s.command(34); // fill, keeping the path
            s.command(8).i32(0xFF6A8CAA);
            s.command(10).f64(2);
            s.command(48); // stroke
        }
        // A dial: an arc of the full range and one of the current value.
        s.command(8).i32(0xFF404C58);
        s.command(10).f64(8);
        s.command(28).f64(330).f64(70).f64(40).f64(Math.PI * 0.75).f64(Math.PI * 2.25);
        s.command(48);
        s.command(8).i32(0xFFE0A030);
        s.command(28).f64(330).f64(70).f64(40).f64(Math.PI * 0.75).f64(Math.PI * 1.6);
        s.command(48);
        // A mesh patch.
        s.command(57).i32(MESH);
        s.command(58).i32(MESH);
        s.command(68).i32(MESH).f64(390).f64(20);
        s.command(69).i32(MESH).f64(470).f64(20);
        s.command(69).i32(MESH).f64(470).f64(120);
        s.command(69).i32(MESH).f64(390).f64(120);
        s.command(71).i32(MESH).i32(0).i32(0xFFFF4040);
        s.command(71).i32(MESH).i32(1).i32(0xFF40FF40);
        s.command(71).i32(MESH).i32(2).i32(0xFF4040FF);
        s.command(71).i32(MESH).i32(3).i32(0xFFFFFF40);
        s.command(67).i32(MESH);
        s.command(9).i32(MESH);
        s.command(33); // fill
        // A batch of level-meter rectangles.
        for (int i = 0; i < 48; i++) {
            int green = 0xFF000000 | (40 + 4 * i) << 8 | 0x30;
            s.command(62).f32(16 + 9 * i).f32(224 - 2 * i).f32(23 + 9 * i).f32(232).i32(green);
        }
    }
}
