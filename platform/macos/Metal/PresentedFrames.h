#pragma once

#include "standin/MetalControl.h"

namespace standin::metal {

// Adds the frame at the end of the presented frames.
void recordFrame(PresentedFrame frame);
// The layer is going: its frames name no layer from now on, so that none is
// taken for a frame of a later layer at the same address.
void forgetLayer(const ns::CAMetalLayer* layer);

}  // namespace standin::metal
