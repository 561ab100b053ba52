#pragma once

#include <CoreFoundation/CoreFoundation.h>

// The test side of the CoreFoundation stand-in: find leaked objects and make
// creation fail as it does when memory runs out.

namespace standin::cf {

// The number of objects created and not yet freed.
CF_STANDIN_EXPORT CFIndex liveObjectCount();

// The next `times` creation calls return NULL.
CF_STANDIN_EXPORT void failNextCreations(int times);
CF_STANDIN_EXPORT void clearInjectedFailures();

}  // namespace standin::cf
