#pragma once

#include <Foundation/NSObject.h>

namespace ns {

class MTLDevice;

// Captures the GPU work of a device for the developer tools. The stand-in has
// no tools: it records each capture for standin/MetalControl.h.
class NS_STANDIN_EXPORT MTLCaptureManager : public NSObject {
public:
    // Lives as long as the process.
    static MTLCaptureManager* sharedCaptureManager();

    void startCaptureWithDevice(MTLDevice* device);

private:
    MTLCaptureManager() = default;
};

}  // namespace ns
