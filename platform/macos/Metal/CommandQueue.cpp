#include "CommandQueue.h"

#include "CommandBuffer.h"

namespace standin::metal {

CommandQueue::CommandQueue(ns::MTLDevice* device) : mDevice(ns::retained(device)) {}

CommandQueue::~CommandQueue() {
    mDevice->release();
}

ns::MTLCommandBuffer* CommandQueue::commandBuffer() {
    auto* buffer = new CommandBuffer(this);
    buffer->autorelease();
    return buffer;
}

}  // namespace standin::metal
