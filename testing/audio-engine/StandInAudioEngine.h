#pragma once

#include <span>
#include <vector>

#include "audio-engine/EngineBlocks.h"
#include "audio-engine/PowerSpectrum.h"

namespace harlix::testing {

struct StandInAudioEngineSettings {
    double sampleRate = 48000;
    int channels = 2;
    // The spectrum's transform has 2 to this power points.
    int log2SpectrumSize = 12;
    // Frames of one sweep, or the frames shown when rolling.
    int oscilloscopeFrames = 512;
    int samplesPerOscilloscopeFrame = 1;
    // Rolling: the newest frames, always (the block's mode set). Otherwise
    // sweeps that start where channel 0 rises through zero.
    bool rollingOscilloscope = false;
};

// Stands in for the audio engine, which runs outside the system: it takes a
// signal, interleaved, and publishes in its blocks what the engine would: the
// peak level of each channel over the last call (array readout), the power
// spectrum of the newest samples mixed to mono, and the oscilloscope frames.
class StandInAudioEngine {
public:
    // Throws std::invalid_argument for settings it cannot run with (no
    // channel, no oscilloscope frame, no sample in one, a spectrum size that
    // is negative, or a block larger than a readout's 32-bit size can tell),
    // and std::bad_alloc or std::length_error when there is no memory for it.
    explicit StandInAudioEngine(const StandInAudioEngineSettings& settings);

    void process(std::span<const float> interleaved);

    ArrayReadoutBlock& levels() { return levelBlock; }
    SpectrumReadoutBlock& spectrum() { return spectrumBlock; }
    OscilloscopeBlock& oscilloscope() { return oscilloscopeBlock; }

private:
    void addToHistory(std::span<const float> frame);
    void addToOscilloscope(std::span<const float> frame);
    void completeOscilloscopeFrame();
    void publishOscilloscope();

    StandInAudioEngineSettings settings;
    ArrayReadoutBlock levelBlock;
    SpectrumReadoutBlock spectrumBlock;
    OscilloscopeBlock oscilloscopeBlock;
    int32_t levelCounter = 0;
    int32_t spectrumCounter = 0;

    std::vector<float> peaks;
    // The newest samples mixed to mono, oldest first from historyStart.
    std::vector<float> history;
    size_t historyStart = 0;
    std::vector<float> analysed;
    std::vector<float> powers;
    PowerSpectrum powerSpectrum;

    // The frame being gathered, one range per channel.
    std::vector<ScopeSample> frame;
    int frameSamples = 0;
    // The sweep's frames; when rolling, a ring starting at rollingStart.
    std::vector<ScopeSample> sweep;
    int sweepFrames = 0;
    size_t rollingStart = 0;
    std::vector<ScopeSample> published;
    int32_t sequence = 0;
    bool waitingForTrigger = false;
    int samplesWaited = 0;
    float previousFirstChannel = 0;
};

}  // namespace harlix::testing
