#include "CommandQueue.h"

#include "CommandBuffer.h"

namespace standin::metal {

CommandQueue::CommandQueue(ns::MTLDevice* device, EGLContext context)
    : mDevice(ns::retained(device)), mContext(context) {}

// A context still current on some thread lives on until it is released there.
CommandQueue::~CommandQueue() {
    if (mContext != EGL_NO_CONTEXT) {
        eglDestroyContext(mDevice->eglDisplay(), mContext);
    }
    mDevice->release();
}

bool CommandQueue::makeContextCurrent() {
    return mContext != EGL_NO_CONTEXT &&
           eglMakeCurrent(mDevice->eglDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, mContext);
}

ns::MTLCommandBuffer* CommandQueue::commandBuffer() {
    auto* buffer = new CommandBuffer(this);
    buffer->autorelease();
    return buffer;
}

}  // namespace standin::metal
