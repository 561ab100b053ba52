#pragma once

#include <EGL/egl.h>
#include <Foundation/NSObject.h>

#include <string>

namespace ns {

class MTLCommandQueue;

// The GPU. On Linux it is an EGL display of Mesa's software renderer on the
// surfaceless platform with an OpenGL context that has no surface; a GL
// library (Skia's GL backend, for one) draws through that context on the
// device's textures.
class NS_STANDIN_EXPORT MTLDevice : public NSObject {
public:
    virtual const std::string& name() const = 0;
    // A new queue, owned by the caller.
    virtual MTLCommandQueue* newCommandQueue() = 0;

    // Linux only: the device's EGL display and OpenGL context. The context
    // is for one thread at a time; makeContextCurrent makes it current on the
    // calling thread without a surface (false when EGL refuses). Proc
    // addresses come from eglGetProcAddress. The stand-in does its own GL
    // work in a context of its own that shares the textures, and leaves the
    // calling thread's current context as it found it.
    virtual EGLDisplay eglDisplay() const = 0;
    virtual EGLContext eglContext() const = 0;
    virtual bool makeContextCurrent() = 0;
};

}  // namespace ns

// The system's default device, owned by the caller; null when there is none.
// While any reference to it is held, every call returns the same device.
NS_STANDIN_EXPORT ns::MTLDevice* MTLCreateSystemDefaultDevice();
