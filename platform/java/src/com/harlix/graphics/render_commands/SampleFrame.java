package com.harlix.graphics.render_commands;

import java.nio.file.Path;

/**
 * The sample frame that both backends draw from the same commands, so that their images can be put side by
 * side: a glowing background, panels, a dial, a mesh patch, level meters, a waveform, a striped progress bar
 * and text.
 */
public final class SampleFrame {
    public static final int WIDTH = 480;
    public static final int HEIGHT = 240;
    /** The font the text is drawn in. */
    public static final Path DEJAVU_SANS = Path.of("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    /** The first level meter: its left, top, right and bottom edges and its colour. */
    public static final int[] FIRST_METER = {240, 198, 244, 228, 0xFF002830};

    private static final int OUTPUT = 20;
    private static final int GLOW = 21;
    private static final int MESH = 22;
    private static final int METERS = 48;
    private static final int WAVEFORM_COLUMNS = 200;

    private SampleFrame() {}

    /** Draws the frame through a new output of the surface, in the registered font face. */
    public static void draw(RenderCommandStream s, int surface, int fontFace) {
        s.command(47).i32(surface).i32(OUTPUT); // the surface's output
        s.command(46).i32(OUTPUT);
        background(s);
        panels(s);
        dial(s);
        meshPatch(s);
        meters(s);
        waveform(s);
        progressBar(s);
        text(s, fontFace);
    }

    private static void background(RenderCommandStream s) {
        s.command(56).i32(GLOW).f64(240).f64(120).f64(0).f64(240).f64(120).f64(260);
        s.command(52).i32(GLOW).f64(0).i32(0xFF2A3440);
        s.command(52).i32(GLOW).f64(1).i32(0xFF0C1014);
        s.command(9).i32(GLOW);
        s.command(35); // paint
    }

    private static void panels(RenderCommandStream s) {
        int[][] panels = {{16, 16, 200, 100}, {16, 132, 216, 92}, {232, 16, 140, 100}};
        for (int[] p : panels) {
            s.command(8).i32(0xFF2E3A46);
            s.command(37).f64(p[0]).f64(p[1]).f64(p[2]).f64(p[3]).f64(8).i32(15); // rounded rectangle
            s.command(34); // fill, keeping the path
            s.command(8).i32(0xFF6A8CAA);
            s.command(10).f64(2);
            s.command(48); // stroke
        }
    }

    /** An arc of the full range and one of the current value. */
    private static void dial(RenderCommandStream s) {
        s.command(8).i32(0xFF404C58);
        s.command(10).f64(8);
        s.command(28).f64(302).f64(66).f64(36).f64(Math.PI * 0.75).f64(Math.PI * 2.25);
        s.command(48);
        s.command(8).i32(0xFFE0A030);
        s.command(28).f64(302).f64(66).f64(36).f64(Math.PI * 0.75).f64(Math.PI * 1.6);
        s.command(48);
    }

    private static void meshPatch(RenderCommandStream s) {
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
        s.command(32).f64(390).f64(20).f64(80).f64(100);
        s.command(33); // fill
    }

    /** One batch of rectangles, enough for the Skia backend to draw them as one mesh. */
    private static void meters(RenderCommandStream s) {
        for (int i = 0; i < METERS; i++) {
            int green = 0xFF000000 | (40 + 4 * i) << 8 | 0x30;
            int top = FIRST_METER[1] - (i * 37) % 60;
            s.command(62)
                    .f32(FIRST_METER[0] + 5 * i)
                    .f32(top)
                    .f32(FIRST_METER[2] + 5 * i)
                    .f32(FIRST_METER[3])
                    .i32(green);
        }
    }

    /** Columns of one pair each, read as magnitudes from the middle line. */
    private static void waveform(RenderCommandStream s) {
        s.command(65).i64(24).i64(140).i32(WAVEFORM_COLUMNS).i32(40).i32(1).bool(true);
        for (int c = 0; c < WAVEFORM_COLUMNS; c++) {
            int amplitude =
                    (int) (255 * Math.abs(Math.sin(c / 9.0)) * (0.4 + 0.6 * Math.abs(Math.cos(c / 31.0))));
            s.bool(true).i32(0xFF80D0FF).u8(amplitude).u8(amplitude);
        }
    }

    private static void progressBar(RenderCommandStream s) {
        s.command(63).i64(24).i64(196).i32(200).i32(16).i32(0xFF3A5A7A).i32(0xFF4A7AAA).i64(0).i32(8);
    }

    private static void text(RenderCommandStream s, int fontFace) {
        s.command(6).i32(fontFace);
        s.command(59).f64(16);
        s.command(55).f64(28).f64(44).string("Harlix Tavro").i32(0xFFFFFFFF);
        s.command(59).f64(12);
        s.command(55).f64(28).f64(64).string("Output 1/2  -12.0 dB").i32(0xFFB0C4D8);
    }
}
