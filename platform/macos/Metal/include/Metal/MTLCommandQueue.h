#pragma once

#include <Foundation/NSObject.h>

namespace ns {

class MTLCommandBuffer;
class MTLDevice;

class NS_STANDIN_EXPORT MTLCommandQueue : public NSObject {
public:
    virtual MTLDevice* device() const = 0;
    // A new buffer, borrowed: autoreleased, as on the platform.
    virtual MTLCommandBuffer* commandBuffer() = 0;
};

}  // namespace ns
