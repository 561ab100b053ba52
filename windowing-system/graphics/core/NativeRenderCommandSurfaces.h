#pragma once

#include <vector>

#include "base/core/Bitmap.h"
#include "base/core/String.h"
#include "windowing-system/graphics/core/NativeRenderCommandResource.h"

namespace harlix::graphics {

class NativeRenderCommandGraphicsOutput;

class NativeRenderCommandSurface : public NativeRenderCommandResource {};

// A surface that outputs can draw on.
class NativeRenderCommandDrawableSurface : public NativeRenderCommandSurface {
public:
    // A new output drawing on this surface; the caller owns it.
    virtual NativeRenderCommandGraphicsOutput* createGraphicsOutput() = 0;
};

class NativeRenderCommandOffScreenImage : public NativeRenderCommandDrawableSurface {
public:
    NativeRenderCommandOffScreenImage(BitmapFormat format, int width, int height)
        : format(format), width(width), height(height) {}

    // Moves the pixels of the area at the top-left corner by (dx, dy).
    virtual void shiftArea(int dx, int dy, int width, int height) = 0;
    virtual void saveToPng(const base::core::String& path) = 0;
    // Convolves source into this image; the kernel holds multiples of 1/256.
    virtual void convolute(NativeRenderCommandOffScreenImage* source, short* kernel, int kernelWidth,
                           int kernelHeight, base::core::ConvolutionMode mode, int originX, int originY,
                           float gamma) = 0;
    // The pixel memory of an image made with modifiable pixels; null otherwise.
    virtual void* getPixelDataAddress() { return nullptr; }
    // Called after the pixels were written through getPixelDataAddress.
    virtual void finishedModifyingPixelData() {}

    BitmapFormat getFormat() const { return format; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

protected:
    BitmapFormat format;
    int width;
    int height;
};

// The surface of a window; its executor presents every window surface it knows
// at the end of a frame.
class NativeRenderCommandWindowSurface : public NativeRenderCommandDrawableSurface {
public:
    using Rectangle = NativeRenderCommandRectangle<long long>;

    // Leaves its executor's list of window surfaces.
    ~NativeRenderCommandWindowSurface() override;

    // Also joins the executor's list of window surfaces, once.
    void setExecutor(NativeRenderCommandExecutor* owner) override;

    virtual void resizeWindowSurface(int width, int height) = 0;
    // The areas to present at the next endFrame.
    virtual void setDamagedAreas(const std::vector<Rectangle>& areas) = 0;
    // The same, to be presented into a drawable the windowing system lent.
    virtual void setDamagedAreasForMetalDrawable(const std::vector<Rectangle>&, long long, double) {}
    virtual void setExposedArea(Rectangle) {}
    // Presents what was drawn.
    virtual void endFrame() = 0;
    virtual std::vector<NativeRenderCommandWindowSurface*> blockUntilNextDraw(
            const std::vector<NativeRenderCommandWindowSurface*>&) {
        return {};
    }

private:
    bool registered = false;
};

// No class of the system makes these; render command 72 still decodes them.
class NativeRenderCommandDamagedAreaSurface : public NativeRenderCommandSurface {
public:
    virtual NativeRenderCommandResource* createDamagedAreaOutput(int, int, int, int) = 0;
};

}  // namespace harlix::graphics
