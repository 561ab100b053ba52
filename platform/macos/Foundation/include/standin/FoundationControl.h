#pragma once

#include <Foundation/Foundation.h>

#include <cstddef>

// The test side of the Foundation stand-in: what the calling thread did with
// autorelease pools.

namespace standin::foundation {

// Pools the calling thread has initialised since it started.
NS_STANDIN_EXPORT unsigned autoreleasePoolsCreated();
// Pools of the calling thread drained since it started.
NS_STANDIN_EXPORT unsigned autoreleasePoolsDrained();
// Pools of the calling thread initialised and not yet drained.
NS_STANDIN_EXPORT unsigned openAutoreleasePools();
// Objects of the stand-ins (NSObject and what derives from it) alive now, on any thread.
NS_STANDIN_EXPORT std::size_t liveObjectCount();

}  // namespace standin::foundation
