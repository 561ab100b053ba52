#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include "standin/CFObjectHead.h"

namespace standin::cf {

const CFObjectHead* headOf(CFTypeRef object, const char* function);

// Counts objects out, for liveObjectCount; objectCreated counts them in.
void objectDestroyed();

// Whether a creation call is to fail (the control side asked for it).
bool shouldFailCreation();

// Ends the process with a message naming the call that was misused, as the
// platform's checks do.
[[noreturn]] void reportMisuse(const char* function, const char* problem);

}  // namespace standin::cf
