#pragma once

#include <Metal/MTLCommandQueue.h>
#include <Metal/MTLDevice.h>

namespace standin::metal {

class CommandQueue final : public ns::MTLCommandQueue {
public:
    // Retains the device and takes over the GL context, which may be
    // EGL_NO_CONTEXT.
    CommandQueue(ns::MTLDevice* device, EGLContext context);

    ns::MTLDevice* device() const override { return mDevice; }
    ns::MTLCommandBuffer* commandBuffer() override;
    EGLContext eglContext() const override { return mContext; }
    bool makeContextCurrent() override;

private:
    ~CommandQueue() override;

    ns::MTLDevice* mDevice;
    EGLContext mContext;
};

}  // namespace standin::metal
