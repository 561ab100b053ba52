#include "audio-engine/StandInAudioEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace harlix::testing {

namespace {

// A readout is told its block's size as a signed 32-bit operand.
constexpr size_t MAX_BLOCK_SIZE = std::numeric_limits<int32_t>::max();
// Beyond 2^62 points even the size of the spectrum's block overflows 64 bits.
constexpr int MAX_LOG2_SPECTRUM_SIZE = 62;

ScopeSample emptyRange() {
    return {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
}

// Without a channel the engine would never step through the signal, without
// an oscilloscope frame it would divide by zero, and without a sample in a
// frame it would never complete one.
const StandInAudioEngineSettings& checked(const StandInAudioEngineSettings& settings) {
    if (settings.channels < 1 || settings.oscilloscopeFrames < 1 ||
        settings.samplesPerOscilloscopeFrame < 1) {
        throw std::invalid_argument("channels, oscilloscope frames and samples per frame must be at least 1");
    }
    if (settings.log2SpectrumSize < 0 || settings.log2SpectrumSize > MAX_LOG2_SPECTRUM_SIZE) {
        throw std::invalid_argument("the spectrum size must be 2 to the power 0 to 62");
    }
    // Below 2^62 samples: their block's size is worked out only for a count
    // that could fit, where it cannot overflow. The level block, one value a
    // channel, is always the smaller.
    const size_t samples =
            static_cast<size_t>(settings.oscilloscopeFrames) * static_cast<size_t>(settings.channels);
    if (samples > MAX_BLOCK_SIZE || OscilloscopeBlock::sizeFor(samples) > MAX_BLOCK_SIZE ||
        SpectrumReadoutBlock::sizeFor(settings.log2SpectrumSize) > MAX_BLOCK_SIZE) {
        throw std::invalid_argument("a block would be larger than a readout's 32-bit size can tell");
    }
    return settings;
}

}  // namespace

StandInAudioEngine::StandInAudioEngine(const StandInAudioEngineSettings& settings)
    : settings(checked(settings)),
      levelBlock(settings.channels),
      spectrumBlock(settings.log2SpectrumSize),
      oscilloscopeBlock(static_cast<size_t>(settings.oscilloscopeFrames) * settings.channels),
      peaks(static_cast<size_t>(settings.channels)),
      history(size_t{1} << settings.log2SpectrumSize),
      analysed(history.size()),
      powerSpectrum(settings.log2SpectrumSize),
      frame(static_cast<size_t>(settings.channels), emptyRange()),
      sweep(static_cast<size_t>(settings.oscilloscopeFrames) * settings.channels) {}

void StandInAudioEngine::process(std::span<const float> interleaved) {
    const auto channels = static_cast<size_t>(settings.channels);
    std::fill(peaks.begin(), peaks.end(), 0.0f);
    for (size_t at = 0; at + channels <= interleaved.size(); at += channels) {
        const std::span<const float> samples = interleaved.subspan(at, channels);
        for (size_t c = 0; c < channels; ++c) {
            peaks[c] = std::max(peaks[c], std::abs(samples[c]));
        }
        addToHistory(samples);
        addToOscilloscope(samples);
    }
    levelBlock.publish(levelCounter++, peaks);
    std::rotate_copy(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(historyStart),
                     history.end(), analysed.begin());
    powerSpectrum.analyse(analysed, powers);
    spectrumBlock.publish(spectrumCounter++, powers);
    publishOscilloscope();
}

void StandInAudioEngine::addToHistory(std::span<const float> samples) {
    float sum = 0;
    for (float sample : samples) {
        sum += sample;
    }
    history[historyStart] = sum / static_cast<float>(samples.size());
    historyStart = (historyStart + 1) % history.size();
}

void StandInAudioEngine::addToOscilloscope(std::span<const float> samples) {
    const float first = samples[0];
    const bool rising = previousFirstChannel < 0 && first >= 0;
    previousFirstChannel = first;
    if (waitingForTrigger) {
        // A signal that never rises through zero still gets a sweep now and then.
        if (!rising && ++samplesWaited < settings.oscilloscopeFrames * settings.samplesPerOscilloscopeFrame) {
            return;
        }
        waitingForTrigger = false;
        samplesWaited = 0;
        sweepFrames = 0;
        ++sequence;
    }
    for (size_t c = 0; c < samples.size(); ++c) {
        frame[c].minimum = std::min(frame[c].minimum, samples[c]);
        frame[c].maximum = std::max(frame[c].maximum, samples[c]);
    }
    if (++frameSamples == settings.samplesPerOscilloscopeFrame) {
        completeOscilloscopeFrame();
    }
}

void StandInAudioEngine::completeOscilloscopeFrame() {
    const auto channels = static_cast<size_t>(settings.channels);
    const auto frames = static_cast<size_t>(settings.oscilloscopeFrames);
    const size_t slot = settings.rollingOscilloscope
                                ? (rollingStart + static_cast<size_t>(sweepFrames)) % frames
                                : static_cast<size_t>(sweepFrames);
    std::copy(frame.begin(), frame.end(), sweep.begin() + static_cast<std::ptrdiff_t>(slot * channels));
    std::fill(frame.begin(), frame.end(), emptyRange());
    frameSamples = 0;
    if (sweepFrames < settings.oscilloscopeFrames) {
        ++sweepFrames;
    } else {
        rollingStart = (rollingStart + 1) % frames;
    }
    if (!settings.rollingOscilloscope && sweepFrames == settings.oscilloscopeFrames) {
        waitingForTrigger = true;
    }
}

void StandInAudioEngine::publishOscilloscope() {
    const auto channels = static_cast<size_t>(settings.channels);
    const size_t count = static_cast<size_t>(sweepFrames) * channels;
    if (settings.rollingOscilloscope) {
        // Oldest frame first.
        published.resize(count);
        const auto start = static_cast<std::ptrdiff_t>(rollingStart * channels);
        std::rotate_copy(sweep.begin(), sweep.begin() + start,
                         sweep.begin() + static_cast<std::ptrdiff_t>(count), published.begin());
        oscilloscopeBlock.publish(true, sweepFrames, settings.channels, sequence, published);
    } else {
        oscilloscopeBlock.publish(false, sweepFrames, settings.channels, sequence,
                                  std::span<const ScopeSample>(sweep).first(count));
    }
}

}  // namespace harlix::testing
