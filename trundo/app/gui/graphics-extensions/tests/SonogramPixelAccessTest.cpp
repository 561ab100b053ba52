// How the sonogram writes its image's memory, seen by an image that watches
// it: only between a flush (getPixelDataAddress) and a mark-dirty
// (finishedModifyingPixelData), with no drawing from the image in between,
// and never at all for an image without pixels.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "audio-engine/EngineBlocks.h"
#include "graphics/CallLog.h"
#include "graphics/RecordingExecutor.h"
#include "graphics/RecordingGraphicsOutput.h"
#include "graphics/RecordingResources.h"
#include "graphics/VisualiserCommands.h"

namespace harlix::testing {
namespace {

constexpr uint32_t UNTOUCHED = 0xDEADBEEF;
constexpr int32_t OUT = 1;
constexpr int32_t DATA = 2;
constexpr int32_t SONOGRAM = 3;

// Pixels that cairo could hold a snapshot of whenever it draws from them: a
// change must follow a flush with no drawing since, and be marked dirty
// before the next drawing.
class WatchedImage : public RecordingOffScreenImage {
public:
    WatchedImage(CallLog& log, uint32_t* pixels, size_t count, int width, int height)
        : RecordingOffScreenImage(log, "image", graphics::BITMAP_FORMAT_RGB24, width, height),
          pixels(pixels),
          count(count),
          seen(pixels, pixels + count) {}

    void* getPixelDataAddress() override {
        if (changed()) {
            ++misuses;
        }
        flushed = true;
        return pixels;
    }
    void finishedModifyingPixelData() override {
        if (!flushed && changed()) {
            ++misuses;
        }
        seen.assign(pixels, pixels + count);
        flushed = false;
    }
    void shiftArea(int dx, int dy, int width, int height) override {
        drawnFrom();
        RecordingOffScreenImage::shiftArea(dx, dy, width, height);
    }
    // Cairo draws from the pixels, or moves them.
    void drawnFrom() {
        if (changed()) {
            ++misuses;
        }
        flushed = false;
    }

    int misuses = 0;

private:
    bool changed() const { return !std::equal(seen.begin(), seen.end(), pixels); }

    uint32_t* pixels;
    size_t count;
    std::vector<uint32_t> seen;
    bool flushed = false;
};

class WatchingOutput : public RecordingGraphicsOutput {
public:
    using RecordingGraphicsOutput::RecordingGraphicsOutput;
    void paintOffscreenImage(graphics::NativeRenderCommandOffScreenImage* image, double x, double y,
                             int filter) override {
        static_cast<WatchedImage*>(image)->drawnFrom();
        RecordingGraphicsOutput::paintOffscreenImage(image, x, y, filter);
    }
};

// Hands out images over the middle of its memory, whatever their size.
class WatchingExecutor : public RecordingExecutor {
public:
    using RecordingExecutor::RecordingExecutor;
    graphics::NativeRenderCommandOffScreenImage* createOffScreenImageWithModifiablePixels(
            unsigned width, unsigned height, graphics::BitmapFormat format) override {
        record("createOffScreenImageWithModifiablePixels", width, height, static_cast<int>(format));
        image = new WatchedImage(log(), memory.data() + 16, static_cast<size_t>(width) * height,
                                 static_cast<int>(width), static_cast<int>(height));
        return image;
    }

    std::vector<uint32_t> memory = std::vector<uint32_t>(96, UNTOUCHED);
    WatchedImage* image = nullptr;
};

class SonogramPixelAccessTest : public ::testing::Test {
protected:
    SonogramPixelAccessTest() {
        executor.registerResource(OUT, new WatchingOutput(log, "out"));
        std::vector<float> values(440, 0.0f);
        values[330] = 1;
        block.publish(0, values);
        RenderCommandWriter setup;
        setup.bindCustomResourceClass(1, u"ArrayReadoutVisualizationData")
                .bindCustomResourceClass(2, u"SonogramVisualizer");
        createArrayReadout(setup, 1, DATA, block.address(), block.size(), 440)
                .createCustomResource(2, SONOGRAM);
        run(setup);
    }

    void paint(int32_t width, int32_t height) {
        RenderCommandWriter writer;
        paintSonogram(writer, SONOGRAM,
                      {.output = OUT,
                       .data = DATA,
                       .freqDomain = 2,
                       .freqMin = 60,
                       .freqMax = 68,
                       .width = width,
                       .height = height,
                       .sampleRate = 880,
                       .semitoneSpan = 8,
                       .colourHigh = 0xFFFFFFFF});
        run(writer);
    }
    void run(const RenderCommandWriter& writer) {
        executor.executeCommands(nullptr, writer.data().data(), writer.data().size(), writer.commandCount());
    }

    CallLog log;
    WatchingExecutor executor{log};
    ArrayReadoutBlock block{440};
};

TEST_F(SonogramPixelAccessTest, WritesOnlyBetweenAFlushAndAMarkDirty) {
    for (int frame = 0; frame < 3; ++frame) {
        paint(4, 8);
    }
    ASSERT_NE(executor.image, nullptr);
    EXPECT_EQ(executor.image->misuses, 0);
    EXPECT_EQ(executor.memory[16], 0u) << "a new image starts black";
    // The column was written: note 64 on row 3 of the right-most column.
    EXPECT_EQ(executor.memory[16 + 3 * 4 + 3], 0xFFFFFFFFu);
}

struct EmptySize {
    const char* name;
    int32_t width;
    int32_t height;
};

class SonogramWithoutPixelsTest : public SonogramPixelAccessTest,
                                  public ::testing::WithParamInterface<EmptySize> {};

TEST_P(SonogramWithoutPixelsTest, DrawsAndWritesNothing) {
    log.clear();
    paint(GetParam().width, GetParam().height);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"out.translate(0, 0)"});
    EXPECT_EQ(executor.memory, std::vector<uint32_t>(96, UNTOUCHED));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SonogramWithoutPixelsTest,
                         ::testing::Values(EmptySize{"widthZero", 0, 8}, EmptySize{"heightZero", 4, 0},
                                           EmptySize{"bothZero", 0, 0}, EmptySize{"negativeWidth", -4, 8},
                                           EmptySize{"negativeHeight", 4, -1}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace harlix::testing
