#pragma once

#include <QuartzCore/QuartzCore.h>

#include "base/core/Object.h"
#include "windowing-system/graphics/core/NativeRenderCommandSurfaces.h"
#include "windowing-system/graphics/skia/SkiaGrMtlContext.h"
#include "windowing-system/graphics/skia/SkiaLog.h"
#include "windowing-system/graphics/skia/SkiaOffScreenImage.h"

namespace harlix::graphics {

// The surface of a window's Metal layer: outputs draw into a back buffer on
// the GPU, and endFrame copies it into a drawable of the layer and presents it.
class SkiaGrMtlWindowSurface final : public NativeRenderCommandWindowSurface {
public:
    // The layer is lent by the windowing system and must outlive the surface.
    SkiaGrMtlWindowSurface(SkiaGrMtlContext& context, ns::CAMetalLayer* layer, int width, int height);
    ~SkiaGrMtlWindowSurface() override;

    // Draws into the back buffer; RuntimeException while there is none (size 0 x 0).
    NativeRenderCommandGraphicsOutput* createGraphicsOutput() override;
    // Keeps the old content at the top-left corner.
    void resizeWindowSurface(int width, int height) override;
    void setDamagedAreas(const std::vector<Rectangle>& areas) override;
    void setDamagedAreasForMetalDrawable(const std::vector<Rectangle>& areas, long long drawable,
                                         double) override;
    void endFrame() override;

    // Null while there is no back buffer.
    sk_sp<SkSurface> getSkiaSurface();

private:
    void present(ns::CAMetalDrawable& target);

    // Held: the surface may outlive the thread whose context made it.
    base::core::SmartPtr<SkiaGrMtlContext> context;
    ns::CAMetalLayer* const layer;
    int width = 0;
    int height = 0;
    base::core::UniquePtr<SkiaOffScreenImage> backBuffer;
    bool damaged = false;
    bool useLayerDrawable = true;
    ns::CAMetalDrawable* drawable = nullptr;
    // Frames dropped for good: once the thread of the GPU context ended, or
    // for a drawable Skia cannot draw on.
    SkiaErrorLoggedOnce gpuContextGone{"Couldn't present the window surface: its GPU context has gone"};
    SkiaErrorLoggedOnce drawableNotWrapped{
            "Couldn't present the window surface: Skia cannot draw on its drawable"};
};

}  // namespace harlix::graphics
