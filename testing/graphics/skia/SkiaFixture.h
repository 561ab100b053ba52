#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/RenderCommandWriter.h"
#include "windowing-system/graphics/skia/SkiaGraphicsOutput.h"
#include "windowing-system/graphics/skia/SkiaOffScreenImage.h"
#include "windowing-system/graphics/skia/SkiaRenderCommandExecutor.h"

namespace harlix::testing {

// What the call wrote to standard output, where log lines go.
std::string standardOutputOf(const std::function<void()>& call);

// While it lives, a failed assertion on the constructing thread throws, as
// when the user chooses "Throw": an AssertionFailedException whose message is
// the failed condition.
class ThrowingAssertions {
public:
    ThrowingAssertions();
    ~ThrowingAssertions();
    ThrowingAssertions(const ThrowingAssertions&) = delete;
    ThrowingAssertions& operator=(const ThrowingAssertions&) = delete;
};

// Where the image that a test draws into lives.
enum class PixelPath { MEMORY, GPU };

// A Skia executor drawing into image IMAGE of WIDTH x HEIGHT ARGB32 pixels
// unless told otherwise, all transparent, with output OUT selected: memory of
// the test's own, or an image on the GPU (which needs the process's GPU
// context on Metal).
class SkiaDrawing {
protected:
    static constexpr int WIDTH = 24;
    static constexpr int HEIGHT = 24;
    static constexpr int32_t IMAGE = 1;
    static constexpr int32_t OUT = 2;

    explicit SkiaDrawing(PixelPath path, int width = WIDTH, int height = HEIGHT);

    void run(const RenderCommandWriter& writer) {
        executor.executeCommands(nullptr, writer.data().data(), writer.data().size(), writer.commandCount());
    }
    // Row by row, 0xAARRGGBB premultiplied.
    std::vector<uint32_t> pixels() const;
    uint32_t pixel(int x, int y) const { return pixels()[y * imageWidth + x]; }
    // Makes every pixel transparent again.
    void clear();
    // The output the executor draws with.
    graphics::SkiaGraphicsOutput& output() {
        return *static_cast<graphics::SkiaGraphicsOutput*>(executor.getCurrentOutput());
    }

    graphics::SkiaRenderCommandExecutor executor;

private:
    const int imageWidth;
    const int imageHeight;
    std::vector<uint32_t> memory;
    // Registered with the executor, which owns it.
    graphics::SkiaOffScreenImage* image;
};

class SkiaRasterTest : public ::testing::Test, protected SkiaDrawing {
protected:
    SkiaRasterTest() : SkiaDrawing(PixelPath::MEMORY) {}
};

// The same drawing checked on either path; each test binary instantiates the
// path it can take.
class SkiaPixelTest : public ::testing::TestWithParam<PixelPath>, protected SkiaDrawing {
protected:
    SkiaPixelTest() : SkiaDrawing(GetParam()) {}
};

// A whole frame on either path.
class SkiaFramePixelTest : public ::testing::TestWithParam<PixelPath>, protected SkiaDrawing {
public:
    static constexpr int FRAME_WIDTH = 192;
    static constexpr int FRAME_HEIGHT = 128;

protected:
    SkiaFramePixelTest() : SkiaDrawing(GetParam(), FRAME_WIDTH, FRAME_HEIGHT) {}
};

}  // namespace harlix::testing
