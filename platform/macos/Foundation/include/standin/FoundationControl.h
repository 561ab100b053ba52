#pragma once

#include <Foundation/Foundation.h>

// The test side of the Foundation stand-in: what the calling thread did with
// autorelease pools.

namespace standin::foundation {

// Pools the calling thread has initialised since it started.
NS_STANDIN_EXPORT unsigned autoreleasePoolsCreated();
// Pools of the calling thread drained since it started.
NS_STANDIN_EXPORT unsigned autoreleasePoolsDrained();
// Pools of the calling thread initialised and not yet drained.
NS_STANDIN_EXPORT unsigned openAutoreleasePools();

}  // namespace standin::foundation
