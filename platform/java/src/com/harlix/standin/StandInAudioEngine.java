package com.harlix.standin;

/**
 * Stands in for the audio engine, which the visualisers read through shared memory: it takes a signal and
 * publishes in three blocks of native memory the peak level of each channel (an array readout), the power
 * spectrum of the newest samples (a spectrum readout) and the oscilloscope's frames. The readouts are given
 * each block's address and size. The caller loads the library harlix-stand-in-audio-engine first.
 */
public final class StandInAudioEngine implements AutoCloseable {
    /** The engine's blocks, in the order the natives number them. */
    public enum Block { LEVELS, SPECTRUM, OSCILLOSCOPE }

    private long engine;

    /**
     * An engine for a signal of the sample rate and channels. The spectrum has 2 to the power
     * log2SpectrumSize points; the oscilloscope shows oscilloscopeFrames frames of samplesPerFrame samples
     * each, the newest always when rolling, else sweeps that start where the first channel rises through
     * zero.
     *
     * @throws IllegalArgumentException without a channel, an oscilloscope frame or a sample in one, with a
     *     negative spectrum size, or when a block would be larger than a readout's 32-bit size can tell
     * @throws OutOfMemoryError when there is no memory for the engine
     */
    public StandInAudioEngine(double sampleRate, int channels, int log2SpectrumSize, int oscilloscopeFrames,
            int samplesPerFrame, boolean rolling) {
        engine = create(sampleRate, channels, log2SpectrumSize, oscilloscopeFrames, samplesPerFrame, rolling);
    }

    /** Takes the next samples, interleaved, and publishes the blocks. */
    public void process(float[] interleaved) {
        process(engine, interleaved);
    }

    public long address(Block block) {
        return blockAddress(engine, block.ordinal());
    }

    public int size(Block block) {
        return blockSize(engine, block.ordinal());
    }

    @Override
    public void close() {
        destroy(engine);
        engine = 0;
    }

    private static native long create(double sampleRate, int channels, int log2SpectrumSize,
            int oscilloscopeFrames, int samplesPerFrame, boolean rolling);

    private static native void destroy(long engine);

    private static native void process(long engine, float[] interleaved);

    private static native long blockAddress(long engine, int block);

    private static native int blockSize(long engine, int block);
}
