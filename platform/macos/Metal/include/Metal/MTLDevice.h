#pragma once

#include <EGL/egl.h>
#include <Foundation/NSObject.h>

#include <string>

namespace ns {

class MTLCommandQueue;

// The GPU. On Linux it is an EGL display of Mesa's software renderer on the
// surfaceless platform; a GL library (Skia's GL backend, for one) draws on the
// device's textures through the OpenGL context of a command queue, which has
// no surface.
class NS_STANDIN_EXPORT MTLDevice : public NSObject {
public:
    virtual const std::string& name() const = 0;
    // A new queue, owned by the caller.
    virtual MTLCommandQueue* newCommandQueue() = 0;

    // Linux only: the device's EGL display. The OpenGL contexts that draw on
    // the device's textures come with its command queues. The stand-in does
    // its own GL work in a context of its own that shares the textures, and
    // leaves the calling thread's current context as it found it.
    virtual EGLDisplay eglDisplay() const = 0;
};

}  // namespace ns

// The system's default device, owned by the caller; null when there is none.
// While any reference to it is held, every call returns the same device.
NS_STANDIN_EXPORT ns::MTLDevice* MTLCreateSystemDefaultDevice();
