// A drawing drawn by the Cairo output and by plain cairo, each on an image
// surface of its own.

#include <cairo.h>

#include <memory>

#include "graphics/DrawnTwice.h"
#include "graphics/cairo/PlainCairoOutput.h"
#include "windowing-system/graphics/cairo/CairoNativeOffScreenImage.h"
#include "windowing-system/graphics/cairo/tests/PixelImage.h"

namespace harlix::testing {
namespace {

using graphics::CairoNativeGraphicsOutput;
using graphics::NativeRenderCommandGraphicsOutput;

constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

class CairoImage final : public DrawingImage {
public:
    CairoImage()
        : image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, DRAWING_IMAGE_SIDE, DRAWING_IMAGE_SIDE),
                graphics::BITMAP_FORMAT_ARGB32, DRAWING_IMAGE_SIDE, DRAWING_IMAGE_SIDE) {
        const std::unique_ptr<NativeRenderCommandGraphicsOutput> output(image.createGraphicsOutput());
        drawImageContent(*output);
    }

    graphics::NativeRenderCommandOffScreenImage* offScreenImage() override { return &image; }

    void setAsSource(NativeRenderCommandGraphicsOutput& output, double x, double y) override {
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image.getCairoSurface());
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_matrix_t place;
        cairo_matrix_init_translate(&place, -x, -y);
        cairo_pattern_set_matrix(pattern, &place);
        cairo_set_source(dynamic_cast<CairoNativeGraphicsOutput&>(output).getCairoContext(), pattern);
        cairo_pattern_destroy(pattern);
    }

private:
    graphics::CairoNativeOffScreenImage image;
};

template <class Output>
std::vector<uint32_t> drawnBy(const DrawingFrame& frame, const Scene& scene, DrawingImage& image) {
    const PixelImage target(frame.width, frame.height, OPAQUE_BLACK);
    {
        Output output(target.surface);
        drawInFrame(output, frame, scene, image);
    }
    return target.pixels();
}

}  // namespace

DrawnTwice drawnTwiceOnCairo(const DrawingFrame& frame, const Scene& scene) {
    CairoImage image;
    return {drawnBy<CairoNativeGraphicsOutput>(frame, scene, image),
            drawnBy<PlainCairoOutput>(frame, scene, image)};
}

}  // namespace harlix::testing
