// A drawing drawn by the Skia output and by plain Skia, each on a raster
// surface over pixel memory of its own.

#include <skia/core/SkImage.h>
#include <skia/core/SkMatrix.h>
#include <skia/core/SkSamplingOptions.h>
#include <skia/core/SkShader.h>

#include <memory>

#include "graphics/DrawnTwice.h"
#include "graphics/skia/PlainSkiaOutput.h"
#include "windowing-system/graphics/skia/SkiaOffScreenImage.h"

namespace harlix::testing {
namespace {

using graphics::NativeRenderCommandGraphicsOutput;
using graphics::SkiaGraphicsOutput;
using graphics::SkiaOffScreenImage;

class SkiaImage final : public DrawingImage {
public:
    SkiaImage() : image(DRAWING_IMAGE_SIDE, DRAWING_IMAGE_SIDE, graphics::BITMAP_FORMAT_ARGB32) {
        image.peekSurface()->getCanvas()->clear(SK_ColorTRANSPARENT);
        const std::unique_ptr<NativeRenderCommandGraphicsOutput> output(image.createGraphicsOutput());
        drawImageContent(*output);
        output->beforeDelete();
    }
    ~SkiaImage() { image.beforeDelete(); }
    SkiaImage(const SkiaImage&) = delete;
    SkiaImage& operator=(const SkiaImage&) = delete;

    graphics::NativeRenderCommandOffScreenImage* offScreenImage() override { return &image; }

    void setAsSource(NativeRenderCommandGraphicsOutput& output, double x, double y) override {
        const SkMatrix place = SkMatrix::Translate(static_cast<float>(x), static_cast<float>(y));
        SkPaint& paint = dynamic_cast<SkiaGraphicsOutput&>(output).getStateStack().top().paint;
        paint.setColor(SK_ColorWHITE);
        paint.setShader(image.peekSurface()->makeImageSnapshot()->makeShader(
                SkTileMode::kRepeat, SkTileMode::kRepeat, SkSamplingOptions(), &place));
    }

private:
    SkiaOffScreenImage image;
};

template <class Output>
std::vector<uint32_t> drawnBy(const DrawingFrame& frame, const Scene& scene, DrawingImage& image) {
    std::vector<uint32_t> pixels(static_cast<size_t>(frame.width) * frame.height, SK_ColorBLACK);
    SkiaOffScreenImage target(pixels.data(), frame.width, frame.height,
                              static_cast<unsigned>(frame.width) * 4, graphics::BITMAP_FORMAT_ARGB32, false,
                              false);
    {
        Output output(target);
        drawInFrame(output, frame, scene, image);
        output.beforeDelete();
    }
    target.beforeDelete();
    return pixels;
}

}  // namespace

DrawnTwice drawnTwiceOnSkia(const DrawingFrame& frame, const Scene& scene) {
    SkiaImage image;
    return {drawnBy<SkiaGraphicsOutput>(frame, scene, image), drawnBy<PlainSkiaOutput>(frame, scene, image)};
}

}  // namespace harlix::testing
