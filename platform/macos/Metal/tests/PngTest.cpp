// Writing a presented frame as a PNG file.

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "MetalTest.h"

namespace standin::metal::test {

namespace {

class PngTest : public MetalTest {
protected:
    void SetUp() override {
        MetalTest::SetUp();
        mFolder =
                std::filesystem::path(::testing::TempDir()) /
                ("metal-png-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(mFolder);
    }

    void TearDown() override {
        std::filesystem::remove_all(mFolder);
        MetalTest::TearDown();
    }

    std::filesystem::path mFolder;
};

// A 3 x 2 frame whose pixels differ in every channel.
PresentedFrame sampleFrame() {
    PresentedFrame frame;
    frame.width = 3;
    frame.height = 2;
    for (std::uint8_t i = 0; i < 6; ++i) {
        frame.bgra.insert(frame.bgra.end(),
                          {static_cast<std::uint8_t>(i * 40), static_cast<std::uint8_t>(i + 1),
                           static_cast<std::uint8_t>(250 - i), static_cast<std::uint8_t>(255 - i * 20)});
    }
    return frame;
}

// The file's pixels as 8-bit BGRA, read by libpng.
std::vector<std::uint8_t> readBgra(const std::filesystem::path& path, std::uint32_t& width,
                                   std::uint32_t& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        ADD_FAILURE() << image.message;
        return {};
    }
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    EXPECT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0) << image.message;
    width = image.width;
    height = image.height;
    return pixels;
}

TEST_F(PngTest, TheFileHoldsTheFramesPixels) {
    const PresentedFrame frame = sampleFrame();
    const std::filesystem::path path = mFolder / "frame.png";

    ASSERT_TRUE(writePng(frame, path));

    std::uint32_t width = 0, height = 0;
    EXPECT_EQ(readBgra(path, width, height), frame.bgra);
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
}

TEST_F(PngTest, AFileThatCannotBeWrittenIsReportedAndNotLeft) {
    const std::filesystem::path path = mFolder / "missing-folder" / "frame.png";
    EXPECT_FALSE(writePng(sampleFrame(), path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PngTest, APresentedFrameIsWrittenAsItWasShown) {
    ns::CAMetalLayer* layer = makeLayer(2, 1);
    ns::CAMetalDrawable* drawable = layer->nextDrawable();
    clearTexture(layer->device(), drawable->texture(), {0, 0, 1, 1}, {255, 0, 0, 255});
    clearTexture(layer->device(), drawable->texture(), {1, 0, 1, 1}, {0, 0, 255, 255});
    drawable->present();
    const std::filesystem::path path = mFolder / "presented.png";

    ASSERT_TRUE(writePng(presentedFrames().at(0), path));

    std::uint32_t width = 0, height = 0;
    const std::vector<std::uint8_t> expected = {0, 0, 255, 255, 255, 0, 0, 255};
    EXPECT_EQ(readBgra(path, width, height), expected);
}

TEST_F(PngTest, EveryPresentedFrameGoesToTheFileTheEnvironmentNames) {
    const std::filesystem::path path = mFolder / "last.png";
    ns::CAMetalLayer* layer = makeLayer(1, 1);
    ASSERT_EQ(setenv(PRESENTED_FRAME_FILE_VARIABLE, path.c_str(), 1), 0);
    for (const Colour colour : {Colour{255, 0, 0, 255}, Colour{0, 255, 0, 255}}) {
        ns::CAMetalDrawable* drawable = layer->nextDrawable();
        clearTexture(layer->device(), drawable->texture(), {0, 0, 1, 1}, colour);
        drawable->present();
    }
    unsetenv(PRESENTED_FRAME_FILE_VARIABLE);

    std::uint32_t width = 0, height = 0;
    const std::vector<std::uint8_t> green = {0, 255, 0, 255};
    EXPECT_EQ(readBgra(path, width, height), green) << "the last frame stays";
}

}  // namespace

}  // namespace standin::metal::test
