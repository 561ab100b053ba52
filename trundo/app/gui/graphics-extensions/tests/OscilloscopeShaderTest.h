#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio-engine/EngineBlocks.h"
#include "graphics/VisualiserCommands.h"
#include "graphics/skia/SkiaFixture.h"

namespace harlix::testing {

// One channel of oscilloscope frames as the engine publishes them.
struct ScopeFrames {
    std::vector<ScopeSample> samples;
    bool mode = false;
};

// An oscilloscope drawing on a Skia output of SCOPE_WIDTH x SCOPE_HEIGHT
// pixels, in memory or on the GPU; each test binary instantiates the path it
// can take.
class OscilloscopeShaderTest : public ::testing::TestWithParam<PixelPath>, protected SkiaDrawing {
public:
    static constexpr int SCOPE_WIDTH = 4;
    static constexpr int SCOPE_HEIGHT = 20;
    static constexpr int32_t DATA_CLASS = 1;
    static constexpr int32_t SCOPE_CLASS = 2;
    static constexpr int32_t DATA = 3;
    static constexpr int32_t SCOPE = 4;
    using SkiaDrawing::IMAGE;
    using SkiaDrawing::OUT;

    // Binds the two classes, then makes the readout of `block` and the visualiser.
    static void createOscilloscope(RenderCommandWriter& writer, const OscilloscopeBlock& block);

protected:
    OscilloscopeShaderTest();

    // Publishes the frames as a new sweep and paints them.
    void paint(const ScopeFrames& frames, const OscilloscopePaint& paint);
    // Per row, one character per column: '#' covered, '+' half covered
    // (alpha 127 or 128), '.' not at all, '?' anything else.
    std::vector<std::string> coverage() const;

private:
    OscilloscopeBlock block{16};
    int32_t sequence = 0;
};

}  // namespace harlix::testing
