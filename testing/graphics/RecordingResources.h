#pragma once

#include <string>
#include <vector>

#include "graphics/CallLog.h"
#include "windowing-system/graphics/core/NativeRenderCommandResource.h"
#include "windowing-system/graphics/core/NativeRenderCommandSurfaces.h"

// Resources of every kind the render commands name, recording what they are
// asked to do. Surfaces make RecordingGraphicsOutputs named after them.
namespace harlix::testing {

class RecordingPath : public graphics::NativeRenderCommandPath, public Recorder {
public:
    using Recorder::Recorder;
};

class RecordingFontFace : public graphics::NativeRenderCommandFontFace, public Recorder {
public:
    using Recorder::Recorder;
};

class RecordingScaledFont : public graphics::NativeRenderCommandScaledFont, public Recorder {
public:
    using Recorder::Recorder;
};

class RecordingGradient : public graphics::NativeRenderCommandGradientPattern, public Recorder {
public:
    using Recorder::Recorder;
    void addColorStop(double offset, const graphics::NativeRenderCommandColor& colour) override;
};

class RecordingMesh : public graphics::NativeRenderCommandMeshPattern, public Recorder {
public:
    using Recorder::Recorder;
    void beginPatch() override;
    void endPatch() override;
    void moveTo(double x, double y) override;
    void lineTo(double x, double y) override;
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
    void setCornerColor(int corner, const graphics::NativeRenderCommandColor& colour) override;
};

class RecordingOffScreenImage : public graphics::NativeRenderCommandOffScreenImage, public Recorder {
public:
    RecordingOffScreenImage(CallLog& log, std::string name,
                            graphics::BitmapFormat format = graphics::BITMAP_FORMAT_ARGB32, int width = 16,
                            int height = 16)
        : NativeRenderCommandOffScreenImage(format, width, height), Recorder(log, std::move(name)) {}
    graphics::NativeRenderCommandGraphicsOutput* createGraphicsOutput() override;
    void shiftArea(int dx, int dy, int width, int height) override;
    void saveToPng(const base::core::String& path) override;
    void convolute(graphics::NativeRenderCommandOffScreenImage* source, short* kernel, int kernelWidth,
                   int kernelHeight, base::core::ConvolutionMode mode, int originX, int originY,
                   float gamma) override;
};

class RecordingWindowSurface : public graphics::NativeRenderCommandWindowSurface, public Recorder {
public:
    using Recorder::Recorder;
    ~RecordingWindowSurface() override;
    graphics::NativeRenderCommandGraphicsOutput* createGraphicsOutput() override;
    void resizeWindowSurface(int width, int height) override;
    void setDamagedAreas(const std::vector<Rectangle>& areas) override;
    void setDamagedAreasForMetalDrawable(const std::vector<Rectangle>& areas, long long drawable,
                                         double value) override;
    void setExposedArea(Rectangle area) override;
    void endFrame() override;
};

class RecordingDamagedAreaSurface : public graphics::NativeRenderCommandDamagedAreaSurface, public Recorder {
public:
    using Recorder::Recorder;
    graphics::NativeRenderCommandResource* createDamagedAreaOutput(int a, int b, int c, int d) override;
};

class RecordingAsyncListener : public graphics::NativeRenderCommandAsyncListener, public Recorder {
public:
    using Recorder::Recorder;
    void taskCompleted() override;
};

// Records its own destruction and the registry's beforeDelete.
class RecordingPlainResource : public graphics::NativeRenderCommandResource, public Recorder {
public:
    using Recorder::Recorder;
    ~RecordingPlainResource() override;
    void beforeDelete() override;
};

}  // namespace harlix::testing
