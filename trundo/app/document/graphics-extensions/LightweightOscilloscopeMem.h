#pragma once

#include <cstddef>
#include <cstdint>

namespace trdo::core {

// The oscilloscope block that the audio engine publishes in shared memory,
// little-endian:
//
//   0   u8     state: STATE_READY set by the engine, STATE_BEING_READ and
//              STATE_CONSUMED set by the reader
//   1   u8     mode: 0 or not
//   8   i32    frames
//   12  i32    channels
//   16  i32    sequence number of the sweep the frames belong to
//   20  Sample x (frames x channels), frame after frame, the channels of
//              one frame side by side
struct LightweightOscilloscopeMem {
    // The signal's range over one frame of one channel.
    struct Sample {
        float minimum;
        float maximum;
    };
    // A Sample quantised to the plot: 0 stands for the bottom of the range,
    // 65535 for its top.
    struct DisplaySample {
        uint16_t minimum;
        uint16_t maximum;
    };

    static constexpr uint8_t STATE_CONSUMED = 0;
    static constexpr uint8_t STATE_READY = 2;
    static constexpr uint8_t STATE_BEING_READ = 3;

    static constexpr size_t STATE_OFFSET = 0;
    static constexpr size_t MODE_OFFSET = 1;
    static constexpr size_t FRAMES_OFFSET = 8;
    static constexpr size_t CHANNELS_OFFSET = 12;
    static constexpr size_t SEQUENCE_OFFSET = 16;
    static constexpr size_t SAMPLES_OFFSET = 20;
};

static_assert(sizeof(LightweightOscilloscopeMem::Sample) == 8);

}  // namespace trdo::core
