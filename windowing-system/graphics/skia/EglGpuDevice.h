#pragma once

#include <skia/core/SkRefCnt.h>
#include <skia/gpu/ganesh/gl/GrGLInterface.h>

namespace harlix::graphics {

// The GPU device of a thread: an OpenGL context on Mesa through a surfaceless
// EGL display, current on the thread that made it. On Linux it stands where
// the Mac has its Metal device and command queue.
class EglGpuDevice {
public:
    // Check isValid: a machine without the renderer gives an invalid device.
    EglGpuDevice();
    ~EglGpuDevice();
    EglGpuDevice(const EglGpuDevice&) = delete;
    EglGpuDevice& operator=(const EglGpuDevice&) = delete;

    bool isValid() const { return context != nullptr; }
    // Skia's table of OpenGL functions, looked up through EGL; null when invalid.
    sk_sp<const GrGLInterface> makeInterface() const;

private:
    void* display = nullptr;
    void* context = nullptr;
};

}  // namespace harlix::graphics
