#pragma once

#include <Metal/MTLCommandQueue.h>
#include <Metal/MTLDevice.h>

namespace standin::metal {

class CommandQueue final : public ns::MTLCommandQueue {
public:
    // Retains the device.
    explicit CommandQueue(ns::MTLDevice* device);

    ns::MTLDevice* device() const override { return mDevice; }
    ns::MTLCommandBuffer* commandBuffer() override;

private:
    ~CommandQueue() override;

    ns::MTLDevice* mDevice;
};

}  // namespace standin::metal
