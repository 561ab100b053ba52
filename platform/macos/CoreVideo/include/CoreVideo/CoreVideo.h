#pragma once

// The part of CoreVideo that the system calls: display links. Our own
// stand-in; only the subset in use exists.

#include <CoreVideo/CVBase.h>
#include <CoreVideo/CVDisplayLink.h>
