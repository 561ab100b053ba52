#pragma once

#include <Foundation/Foundation.h>
#include <standin/FoundationClock.h>

#include <cstddef>

// The test side of the Foundation stand-in: what the calling thread did with
// autorelease pools, the objects alive, the main run loop run until it has
// nothing left to do, the user's settings and the operating system's version.

namespace standin::foundation {

// Pools the calling thread has initialised since it started.
NS_STANDIN_EXPORT unsigned autoreleasePoolsCreated();
// Pools of the calling thread drained since it started.
NS_STANDIN_EXPORT unsigned autoreleasePoolsDrained();
// Pools of the calling thread initialised and not yet drained.
NS_STANDIN_EXPORT unsigned openAutoreleasePools();
// Objects of the stand-ins (NSObject and what derives from it) alive now, on any thread.
NS_STANDIN_EXPORT std::size_t liveObjectCount();

// Runs the main run loop on the calling thread, which becomes the main thread,
// until nothing is ready: every piece of work handed over and every timer due
// by the clock, with what they hand over or make due meanwhile. Answers how
// many it handled.
NS_STANDIN_EXPORT unsigned runMainLoopUntilIdle();

// Forgets every user default.
NS_STANDIN_EXPORT void resetUserDefaults();

// The macOS version that NSProcessInfo reports from now on.
NS_STANDIN_EXPORT void setOperatingSystemVersion(ns::NSOperatingSystemVersion version);

}  // namespace standin::foundation
