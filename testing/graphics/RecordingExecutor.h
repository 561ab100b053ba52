#pragma once

#include <cstdint>
#include <vector>

#include "graphics/CallLog.h"
#include "windowing-system/graphics/core/NativeRenderCommandExecutor.h"

// An executor whose factories make recording resources and record the call.
// The XCB and Win32 factories keep the base (they end the process).
namespace harlix::testing {

class RecordingExecutor : public graphics::NativeRenderCommandExecutor, public Recorder {
public:
    explicit RecordingExecutor(CallLog& log) : Recorder(log, "executor") {}

    // Hands out nextFrames.
    void blockUntilNextFrame(std::vector<uint64_t>& frames) override;
    graphics::NativeRenderCommandOffScreenImage* createOffScreenImage(unsigned width, unsigned height,
                                                                      graphics::BitmapFormat format) override;
    graphics::NativeRenderCommandOffScreenImage* createOffScreenImageWithPixelData(
            void* pixels, unsigned width, unsigned height, unsigned stride,
            graphics::BitmapFormat format) override;
    graphics::NativeRenderCommandOffScreenImage* createOffScreenImageWithModifiablePixels(
            unsigned width, unsigned height, graphics::BitmapFormat format) override;
    graphics::NativeRenderCommandOffScreenImage* createSurfaceThatRendersToSystemMemory(
            void* pixels, int width, int height, graphics::BitmapFormat format) override;
    // Null unless metalWindowSurfacesAvailable.
    graphics::NativeRenderCommandWindowSurface* createMetalWindowSurface(void* layer, int width,
                                                                         int height) override;

    std::vector<uint64_t> nextFrames;
    bool metalWindowSurfacesAvailable = true;
};

}  // namespace harlix::testing
