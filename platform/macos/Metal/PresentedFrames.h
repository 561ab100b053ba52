#pragma once

#include "standin/MetalControl.h"

namespace standin::metal {

// Adds the frame at the end of the presented frames.
void recordFrame(PresentedFrame frame);

}  // namespace standin::metal
