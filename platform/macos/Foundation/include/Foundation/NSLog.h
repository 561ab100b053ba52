#pragma once

#include "Foundation/NSObjCRuntime.h"
#include "Foundation/NSString.h"

// Writes one line to standard error: the date and time, the process's name,
// its id and the thread's, and the message made from the format, whose
// conversions are %@ (an NSString, or "(null)" for nil), %s (a UTF-8 C
// string), %d (an int) and %% (a percent sign).
NS_STANDIN_EXPORT void NSLog(ns::NSString* format, ...);
