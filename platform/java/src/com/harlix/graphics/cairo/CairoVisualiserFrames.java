package com.harlix.graphics.cairo;

import com.harlix.graphics.render_commands.NativeRenderCommandExecutor;
import com.harlix.graphics.render_commands.RecordingAsyncListener;
import com.harlix.graphics.render_commands.RenderCommandStream;
import com.harlix.standin.StandInAudioEngine;
import java.nio.file.Path;

/**
 * Shows the visualisers as the application does, with the Cairo executor: a generated signal (a rising sweep,
 * then a chord) is fed through the audio engine's stand-in frame by frame, and each frame draws an
 * oscilloscope of the newest 25 ms of its first channel and scrolls a sonogram of its spectrum by one column.
 * The last frame of each is saved as PNG. The caller loads harlix-gui-graphics-extensions and
 * harlix-stand-in-audio-engine first.
 */
public final class CairoVisualiserFrames {
    public static final double SAMPLE_RATE = 48000;
    public static final int FRAMES_PER_SECOND = 60;
    public static final double SWEEP_SECONDS = 3;
    public static final double CHORD_SECONDS = 2;
    public static final double SWEEP_FROM_HERTZ = 40;
    public static final double SWEEP_TO_HERTZ = 12000;
    /** A major, from A3: MIDI notes 57, 61, 64 and 69. */
    public static final double[] CHORD_HERTZ = {220, 277.1826, 329.6276, 440};

    public static final int OSCILLOSCOPE_WIDTH = 600;
    public static final int OSCILLOSCOPE_HEIGHT = 200;
    public static final int SONOGRAM_WIDTH = 320;
    public static final int SONOGRAM_HEIGHT = 256;
    /** The sonogram shows MIDI notes 24 (C1) to 132 from its bottom to its top edge. */
    public static final double SONOGRAM_LOWEST_NOTE = 24;
    public static final double SONOGRAM_HIGHEST_NOTE = 132;

    private static final int CHANNELS = 2;
    private static final int LOG2_SPECTRUM_SIZE = 13;
    private static final int MARGIN = 10;
    private static final int BACKGROUND = 0xFF101820;
    private static final int TRACE = 0xFF40E0A0;

    private static final int MIDI_PITCH = 2;
    private static final int DECIBELS = 1;

    // Resource ids.
    private static final int SCOPE_IMAGE = 1;
    private static final int SCOPE_OUTPUT = 2;
    private static final int SONOGRAM_IMAGE = 3;
    private static final int SONOGRAM_OUTPUT = 4;
    private static final int SPECTRUM = 5;
    private static final int SCOPE_DATA = 6;
    private static final int SCOPE = 7;
    private static final int SONOGRAM = 8;
    private static final int SCOPE_SAVED = 9;
    private static final int SONOGRAM_SAVED = 10;

    private CairoVisualiserFrames() {}

    /** Renders every frame and saves the last ones; whether both saves were reported complete. */
    public static boolean render(Path oscilloscopePng, Path sonogramPng) throws ReflectiveOperationException {
        try (StandInAudioEngine engine = new StandInAudioEngine(
                     SAMPLE_RATE, CHANNELS, LOG2_SPECTRUM_SIZE, OSCILLOSCOPE_WIDTH, 2, true)) {
            // The executor's readouts hold the engine's blocks: it goes before they are freed.
            long executor = CairoGraphicsSystem.createNativeRenderCommandExecutor();
            try {
                RecordingAsyncListener scopeSaved = new RecordingAsyncListener();
                RecordingAsyncListener sonogramSaved = new RecordingAsyncListener();
                NativeRenderCommandExecutor.registerAsyncListener(executor, SCOPE_SAVED, scopeSaved);
                NativeRenderCommandExecutor.registerAsyncListener(executor, SONOGRAM_SAVED, sonogramSaved);
                setUp(engine).executeOn(executor);
                int samplesPerFrame = (int) (SAMPLE_RATE / FRAMES_PER_SECOND);
                int frames = (int) ((SWEEP_SECONDS + CHORD_SECONDS) * FRAMES_PER_SECOND);
                for (int frame = 0; frame < frames; frame++) {
                    engine.process(signal(frame * samplesPerFrame, samplesPerFrame));
                    RenderCommandStream s = frame();
                    if (frame == frames - 1) {
                        s.command(66).i32(SCOPE_IMAGE).string(oscilloscopePng.toString()).i32(SCOPE_SAVED);
                        s.command(66).i32(SONOGRAM_IMAGE).string(sonogramPng.toString()).i32(SONOGRAM_SAVED);
                    }
                    s.executeOn(executor);
                }
                return scopeSaved.completedTasks() == 1 && sonogramSaved.completedTasks() == 1;
            } finally {
                NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(executor);
            }
        }
    }

    /** The signal from sample start on, interleaved; the second channel is the first at half the level. */
    static float[] signal(int start, int count) {
        float[] interleaved = new float[count * CHANNELS];
        int sweepSamples = (int) (SWEEP_SECONDS * SAMPLE_RATE);
        double growth = Math.log(SWEEP_TO_HERTZ / SWEEP_FROM_HERTZ) / SWEEP_SECONDS;
        for (int i = 0; i < count; i++) {
            double t = (start + i) / SAMPLE_RATE;
            double value;
            if (start + i < sweepSamples) {
                // The phase of a frequency rising exponentially from SWEEP_FROM_HERTZ.
                value = 0.8 * Math.sin(2 * Math.PI * SWEEP_FROM_HERTZ * (Math.exp(growth * t) - 1) / growth);
            } else {
                value = 0;
                for (double hertz : CHORD_HERTZ) {
                    value += 0.2 * Math.sin(2 * Math.PI * hertz * t);
                }
            }
            interleaved[CHANNELS * i] = (float) value;
            interleaved[CHANNELS * i + 1] = (float) (value / 2);
        }
        return interleaved;
    }

    private static RenderCommandStream setUp(StandInAudioEngine engine) {
        RenderCommandStream s = new RenderCommandStream();
        s.command(39).i32(SCOPE_IMAGE).i32(OSCILLOSCOPE_WIDTH).i32(OSCILLOSCOPE_HEIGHT).i32(0);
        s.command(47).i32(SCOPE_IMAGE).i32(SCOPE_OUTPUT);
        s.command(39).i32(SONOGRAM_IMAGE).i32(SONOGRAM_WIDTH).i32(SONOGRAM_HEIGHT).i32(0);
        s.command(47).i32(SONOGRAM_IMAGE).i32(SONOGRAM_OUTPUT);
        s.command(81).i32(1).string("SpectrumReadoutVisualizationData");
        s.command(81).i32(2).string("LightweightOscilloscopeVisualizationData");
        s.command(81).i32(3).string("LightweightOscilloscopeVisualizer");
        s.command(81).i32(4).string("SonogramVisualizer");
        s.command(82)
                .i32(1)
                .i32(SPECTRUM)
                .i64(engine.address(StandInAudioEngine.Block.SPECTRUM))
                .i32(engine.size(StandInAudioEngine.Block.SPECTRUM))
                .i32(LOG2_SPECTRUM_SIZE);
        s.command(82)
                .i32(2)
                .i32(SCOPE_DATA)
                .i64(engine.address(StandInAudioEngine.Block.OSCILLOSCOPE))
                .i32(engine.size(StandInAudioEngine.Block.OSCILLOSCOPE));
        s.command(82).i32(3).i32(SCOPE);
        s.command(82).i32(4).i32(SONOGRAM);
        return s;
    }

    /** One frame: the sonogram scrolled by a column, the oscilloscope over a cleared background. */
    private static RenderCommandStream frame() {
        RenderCommandStream s = new RenderCommandStream();
        s.command(46).i32(SONOGRAM_OUTPUT);
        s.command(0); // save: the visualisers translate the output
        s.command(83).i32(SONOGRAM).i32(0).i32(SONOGRAM_OUTPUT).i64(0).i64(0).i32(SPECTRUM);
        s.i32(DECIBELS).f64(-60).f64(12); // levels
        s.i32(MIDI_PITCH).f64(SONOGRAM_LOWEST_NOTE).f64(SONOGRAM_HIGHEST_NOTE);
        s.i32(SONOGRAM_WIDTH).i32(SONOGRAM_HEIGHT).f64(SAMPLE_RATE);
        s.f64(SONOGRAM_HIGHEST_NOTE - SONOGRAM_LOWEST_NOTE).bool(false);
        s.i32(0xFF081030).i32(0xFFFFE070).f64(2).f64(0).bool(false);
        s.command(1); // restore
        s.command(46).i32(SCOPE_OUTPUT);
        s.command(8).i32(BACKGROUND);
        s.command(35); // paint
        s.command(0);
        s.command(83).i32(SCOPE).i32(0).i32(SCOPE_OUTPUT).i64(0).i64(0).i32(SCOPE_DATA);
        s.i32(OSCILLOSCOPE_WIDTH).i32(OSCILLOSCOPE_HEIGHT).bool(false).bool(false);
        s.f64(1.5).f64(1).f64(0).i32(MARGIN).i32(MARGIN); // stroke width, gain, offset, margins
        s.i32(0).i32(0).f64(0); // linear samples shown linearly, fill towards 0
        s.i32(0x4040E0A0).i32(0x1040E0A0).i32(TRACE); // fill, zero and stroke colours
        s.f64(-1).f64(1).i32(0); // range, channel
        s.command(1);
        return s;
    }
}
