#include "CommandBuffer.h"

#include <cstdio>
#include <cstdlib>

#include "Drawable.h"

namespace standin::metal {

CommandBuffer::CommandBuffer(ns::MTLCommandQueue* queue) : mQueue(ns::retained(queue)) {}

CommandBuffer::~CommandBuffer() {
    for (ns::MTLDrawable* drawable : mDrawables) {
        drawable->release();
    }
    mQueue->release();
}

void CommandBuffer::presentDrawable(ns::MTLDrawable* drawable) {
    mDrawables.push_back(ns::retained(drawable));
}

void CommandBuffer::commit() {
    if (mStatus != ns::MTLCommandBufferStatusNotEnqueued) {
        std::fprintf(stderr, "Metal stand-in: commit of a command buffer that was committed already\n");
        std::abort();
    }
    mStatus = ns::MTLCommandBufferStatusCommitted;
    for (ns::MTLDrawable* drawable : mDrawables) {
        presentFromCommandBuffer(drawable, mLabel);
        drawable->release();
    }
    mDrawables.clear();
    mStatus = ns::MTLCommandBufferStatusCompleted;
}

}  // namespace standin::metal
