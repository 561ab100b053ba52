#pragma once

namespace standin::metal {

// Counts the stand-in's objects in and out, for liveObjectCount.
void objectMade();
void objectFreed();

}  // namespace standin::metal
