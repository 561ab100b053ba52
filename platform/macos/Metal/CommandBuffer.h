#pragma once

#include <Metal/MTLCommandBuffer.h>
#include <Metal/MTLCommandQueue.h>
#include <Metal/MTLDrawable.h>

#include <vector>

namespace standin::metal {

class CommandBuffer final : public ns::MTLCommandBuffer {
public:
    // Retains the queue.
    explicit CommandBuffer(ns::MTLCommandQueue* queue);

    ns::MTLCommandQueue* commandQueue() const override { return mQueue; }
    const std::string& label() const override { return mLabel; }
    void setLabel(std::string_view label) override { mLabel = label; }
    void presentDrawable(ns::MTLDrawable* drawable) override;
    void commit() override;
    void waitUntilCompleted() override {}
    ns::MTLCommandBufferStatus status() const override { return mStatus; }

private:
    ~CommandBuffer() override;

    ns::MTLCommandQueue* mQueue;
    std::string mLabel;
    std::vector<ns::MTLDrawable*> mDrawables;
    ns::MTLCommandBufferStatus mStatus = ns::MTLCommandBufferStatusNotEnqueued;
};

}  // namespace standin::metal
