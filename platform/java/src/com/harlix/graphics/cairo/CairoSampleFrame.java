package com.harlix.graphics.cairo;

import com.harlix.graphics.render_commands.NativeRenderCommandExecutor;
import com.harlix.graphics.render_commands.RecordingAsyncListener;
import com.harlix.graphics.render_commands.RenderCommandStream;

/** Renders one sample frame through the Cairo executor into an off-screen image and saves it as PNG. */
public final class CairoSampleFrame {
    private static final int WIDTH = 480;
    private static final int HEIGHT = 240;
    private static final int IMAGE = 1;
    private static final int OUTPUT = 2;
    private static final int FONT_FACE = 3;
    private static final int GRADIENT = 4;
    private static final int MESH = 5;
    private static final int LISTENER = 6;

    private CairoSampleFrame() {}

    /** Renders the frame, saves it at the path and returns whether the save was reported complete. */
    public static boolean render(String path) throws ReflectiveOperationException {
        long executor = CairoGraphicsSystem.createNativeRenderCommandExecutor();
        try {
            NativeRenderCommandExecutor.registerResource(executor, FONT_FACE,
                    CairoFontFace.createNativeFontFace(CairoGraphicsSystem.getToyFontFace()));
            RecordingAsyncListener listener = new RecordingAsyncListener();
            NativeRenderCommandExecutor.registerAsyncListener(executor, LISTENER, listener);
            frame(path).executeOn(executor);
            return listener.completedTasks() == 1;
        } finally {
            NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(executor);
        }
    }

    private static RenderCommandStream frame(String path) {
        RenderCommandStream s = new RenderCommandStream();
        s.command(39).i32(IMAGE).i32(WIDTH).i32(HEIGHT).i32(0); // off-screen image, ARGB32
        s.command(47).i32(IMAGE).i32(OUTPUT); // its output
        s.command(46).i32(OUTPUT);
        // Background: a vertical linear gradient.
        s.command(51).i32(GRADIENT).f64(0).f64(0).f64(0).f64(HEIGHT);
        s.command(52).i32(GRADIENT).f64(0).i32(0xFF202830);
        s.command(52).i32(GRADIENT).f64(1).i32(0xFF101418);
        s.command(9).i32(GRADIENT);
        s.command(35); // paint
        // A rounded panel with a stroked outline.
        s.command(8).i32(0xFF2E3A46);
        s.command(37).f64(16).f64(16).f64(200).f64(120).f64(10).i32(15);
        s.command(34); // fill, keeping the path
        s.command(8).i32(0xFF6A8CAA);
        s.command(10).f64(2);
        s.command(48); // stroke
        // A curved path.
        s.command(8).i32(0xFFE0A030);
        s.command(10).f64(3);
        s.command(23).f64(232).f64(120);
        s.command(30).f64(280).f64(20).f64(340).f64(200).f64(400).f64(40);
        s.command(48);
        // A mesh patch.
        s.command(57).i32(MESH);
        s.command(58).i32(MESH);
        s.command(68).i32(MESH).f64(300).f64(140);
        s.command(69).i32(MESH).f64(460).f64(140);
        s.command(69).i32(MESH).f64(460).f64(220);
        s.command(69).i32(MESH).f64(300).f64(220);
        s.command(71).i32(MESH).i32(0).i32(0xFFFF4040);
        s.command(71).i32(MESH).i32(1).i32(0xFF40FF40);
        s.command(71).i32(MESH).i32(2).i32(0xFF4040FF);
        s.command(71).i32(MESH).i32(3).i32(0xFFFFFF40);
        s.command(67).i32(MESH);
        s.command(9).i32(MESH);
        s.command(32).f64(300).f64(140).f64(160).f64(80);
        s.command(33); // fill
        // A batch of level-meter rectangles.
        for (int i = 0; i < 24; i++) {
            int green = 0xFF000000 | (40 + 8 * i) << 8 | 0x30;
            s.command(62).f32(24 + 8 * i).f32(200 - 3 * i).f32(30 + 8 * i).f32(228).i32(green);
        }
        // A waveform of 160 columns, one sample pair each.
        s.command(65).i64(24).i64(140).i32(160).i32(40).i32(1).bool(false);
        for (int c = 0; c < 160; c++) {
            int amplitude =
                    (int) (255 * Math.abs(Math.sin(c / 9.0)) * (0.4 + 0.6 * Math.abs(Math.cos(c / 31.0))));
            s.bool(true).i32(0xC080D0FF).u8(amplitude).u8(amplitude);
        }
        // Text in the default face.
        s.command(6).i32(FONT_FACE);
        s.command(59).f64(16);
        s.command(55).f64(28).f64(44).string("Harlix Tavro").i32(0xFFFFFFFF);
        s.command(59).f64(12);
        s.command(55).f64(28).f64(64).string("Output 1/2  -12.0 dB").i32(0xFFB0C4D8);
        s.command(66).i32(IMAGE).string(path).i32(LISTENER); // save
        return s;
    }
}
