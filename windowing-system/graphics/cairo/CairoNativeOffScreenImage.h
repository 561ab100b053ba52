#pragma once

#include <cairo.h>

#include "windowing-system/graphics/cairo/CairoResources.h"
#include "windowing-system/graphics/core/NativeRenderCommandSurfaces.h"

namespace harlix::graphics {

// An off-screen image over a cairo image surface, whose pixels belong to cairo,
// to the surface (pixels handed over, released with free when the surface
// goes) or to the caller.
class CairoNativeOffScreenImage : public NativeRenderCommandOffScreenImage,
                                  public RenderCommandResourceWithCairoSurface {
public:
    // Takes over the surface, and the pixels when ownedPixels is not null: an
    // output made on the image keeps the surface, and so the pixels, after
    // the image has gone.
    CairoNativeOffScreenImage(cairo_surface_t* surface, BitmapFormat format, int width, int height,
                              void* ownedPixels = nullptr);
    ~CairoNativeOffScreenImage() override;

    NativeRenderCommandGraphicsOutput* createGraphicsOutput() override;
    // Moves 32-bit pixels only; other formats stay as they are.
    void shiftArea(int dx, int dy, int width, int height) override;
    // Hands the pixels to Java's ImageUtilities.savePng on the thread running
    // the executor's commands.
    void saveToPng(const base::core::String& path) override;
    // The source must be an image of this backend of the same size and format.
    void convolute(NativeRenderCommandOffScreenImage* source, short* kernel, int kernelWidth,
                   int kernelHeight, base::core::ConvolutionMode mode, int originX, int originY,
                   float gamma) override;
    // The pixels, with cairo's pending drawing flushed into them.
    void* getPixelDataAddress() override;
    // Tells cairo that the pixels were written behind its back.
    void finishedModifyingPixelData() override;
    cairo_surface_t* getCairoSurface() const override { return surface; }

private:
    cairo_surface_t* const surface;
    // Handed-over pixels that a surface in an error state did not take: they
    // go with the image.
    void* const refusedPixels;
};

}  // namespace harlix::graphics
