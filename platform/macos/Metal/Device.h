#pragma once

#include <Metal/MTLDevice.h>

#include <memory>
#include <mutex>

#include "EglContexts.h"
#include "GLFunctions.h"

namespace standin::metal {

class GLDevice final : public ns::MTLDevice {
public:
    // The default device with a new reference; null when there is none.
    static GLDevice* systemDefault();

    const std::string& name() const override;
    ns::MTLCommandQueue* newCommandQueue() override;
    EGLDisplay eglDisplay() const override { return mContexts->display(); }

    // A new OpenGL context of the device's share group for a command queue,
    // owned by the caller; EGL_NO_CONTEXT when EGL refuses.
    EGLContext newQueueContext();

    // Runs work(gl) with the stand-in's own context current on the calling
    // thread, one work at a time, and returns what it returns.
    template <typename Work>
    auto withOwnContext(Work&& work) {
        std::lock_guard<std::mutex> hold(mOwnContextLock);
        OwnContextScope current(*mContexts);
        return work(glFunctions());
    }

private:
    explicit GLDevice(std::unique_ptr<EglContexts> contexts);
    ~GLDevice() override;

    std::unique_ptr<EglContexts> mContexts;
    std::mutex mOwnContextLock;
};

}  // namespace standin::metal
