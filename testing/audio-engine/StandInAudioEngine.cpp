#include "audio-engine/StandInAudioEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace harlix::testing {

namespace {

ScopeSample emptyRange() {
    return {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
}

}  // namespace

StandInAudioEngine::StandInAudioEngine(const StandInAudioEngineSettings& settings)
    : settings(settings),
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
