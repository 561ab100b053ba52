#pragma once

// The part of Foundation that the system calls, modelled in C++: counted
// objects and autorelease pools. Our own stand-in; only the subset in use exists.

#include "Foundation/AutoreleasePool.h"
#include "Foundation/NSObject.h"
