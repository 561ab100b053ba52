// Text through the Skia output with its fonts, in memory and on the GPU:
// where the glyphs ink, not their pixels. DejaVu Sans's 'H' advances 0.752 em
// and stands 0.729 em high on the baseline.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include <skia/core/SkFontMgr.h>
#include <skia/ports/SkFontMgr_empty.h>

#include "graphics/skia/SkiaFixture.h"
#include "windowing-system/graphics/skia/SkiaFonts.h"

namespace harlix::testing {
namespace {

constexpr uint32_t RED = 0xFFFF0000;
constexpr int32_t FACE = 7;
constexpr int32_t FONT = 8;

sk_sp<SkTypeface> dejaVuSans() {
    static const sk_sp<SkFontMgr> fonts = SkFontMgr_New_Custom_Empty();
    return fonts->makeFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0);
}

// The box of the pixels with any ink.
struct Inked {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = -1;
    int bottom = -1;

    bool any() const { return right >= 0; }
};

Inked inkedIn(const std::vector<uint32_t>& drawn, int width) {
    Inked box;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i] != 0) {
            const int x = static_cast<int>(i) % width;
            const int y = static_cast<int>(i) / width;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                   std::max(box.bottom, y)};
        }
    }
    return box;
}

// The face as FACE, and the face at size 8 as FONT.
void registerFonts(graphics::NativeRenderCommandExecutor& executor) {
    executor.registerResource(FACE, new graphics::SkiaFontFace(dejaVuSans()));
    executor.registerResource(FONT, new graphics::SkiaScaledFont(SkFont(dejaVuSans(), 8)));
}

TEST_P(SkiaPixelTest, TextInksInTheFontFaceAtTheFontSize) {
    // At 16 the 'H' is 11.7 high and 12 wide from x = 2 on the baseline y = 18.
    registerFonts(executor);
    RenderCommandWriter writer;
    writer.setFontFace(FACE).setFontSize(16).drawText(2, 18, u"H", RED);
    run(writer);
    const Inked box = inkedIn(pixels(), WIDTH);
    ASSERT_TRUE(box.any()) << "the face was taken";
    EXPECT_GE(box.left, 2);
    EXPECT_LE(box.right, 14);
    EXPECT_LE(box.bottom, 17);
    EXPECT_NEAR(box.bottom - box.top + 1, 12, 1);
}

TEST_P(SkiaPixelTest, ScaledFontReplacesFaceAndSize) {
    // The scaled font's size is 8: an 'H' 5.8 high.
    registerFonts(executor);
    RenderCommandWriter writer;
    writer.setFontSize(16).setScaledFont(FONT).drawText(2, 18, u"H", RED);
    run(writer);
    const Inked box = inkedIn(pixels(), WIDTH);
    ASSERT_TRUE(box.any()) << "the scaled font's face was taken";
    EXPECT_NEAR(box.bottom - box.top + 1, 6, 1);
}

TEST_P(SkiaPixelTest, ShownTextStartsAtTheLastPointOfThePath) {
    registerFonts(executor);
    RenderCommandWriter writer;
    writer.setFontFace(FACE).setFontSize(16).setExactColor(RED).moveTo(10, 18).showText(u"H");
    run(writer);
    const Inked box = inkedIn(pixels(), WIDTH);
    ASSERT_TRUE(box.any());
    EXPECT_GE(box.left, 10);
    EXPECT_LE(box.bottom, 17);
}

}  // namespace
}  // namespace harlix::testing
