#pragma once

#include <Foundation/NSObject.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace ns {

class MTLCommandQueue;
class MTLDrawable;

enum MTLCommandBufferStatus : std::uint64_t {
    MTLCommandBufferStatusNotEnqueued = 0,
    MTLCommandBufferStatusEnqueued = 1,
    MTLCommandBufferStatusCommitted = 2,
    MTLCommandBufferStatusScheduled = 3,
    MTLCommandBufferStatusCompleted = 4,
    MTLCommandBufferStatusError = 5,
};

// Work for the GPU, run once it is committed. The stand-in's GPU work is done
// by GL when it is issued, so commit completes the buffer before it returns:
// its drawables are presented in the order they were added.
class NS_STANDIN_EXPORT MTLCommandBuffer : public NSObject {
public:
    virtual MTLCommandQueue* commandQueue() const = 0;
    virtual const std::string& label() const = 0;
    virtual void setLabel(std::string_view label) = 0;
    // Retains the drawable until it is presented.
    virtual void presentDrawable(MTLDrawable* drawable) = 0;
    // A buffer is committed once; a second commit ends the process, as the
    // platform's check does.
    virtual void commit() = 0;
    virtual void waitUntilCompleted() = 0;
    virtual MTLCommandBufferStatus status() const = 0;
};

}  // namespace ns
