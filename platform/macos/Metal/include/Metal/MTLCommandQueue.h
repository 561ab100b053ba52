#pragma once

#include <EGL/egl.h>
#include <Foundation/NSObject.h>

namespace ns {

class MTLCommandBuffer;
class MTLDevice;

class NS_STANDIN_EXPORT MTLCommandQueue : public NSObject {
public:
    virtual MTLDevice* device() const = 0;
    // A new buffer, borrowed: autoreleased, as on the platform.
    virtual MTLCommandBuffer* commandBuffer() = 0;

    // Linux only: the queue's own OpenGL context, in the share group of its
    // device's textures, on the device's EGL display. A GL library (Skia's GL
    // backend, for one) draws through it on the thread that makes it current:
    // one thread at a time, so each thread that draws has a queue of its own.
    // makeContextCurrent makes it current on the calling thread without a
    // surface; false when EGL refuses (while it is current on another thread,
    // for one). Proc addresses come from eglGetProcAddress.
    virtual EGLContext eglContext() const = 0;
    virtual bool makeContextCurrent() = 0;
};

}  // namespace ns
