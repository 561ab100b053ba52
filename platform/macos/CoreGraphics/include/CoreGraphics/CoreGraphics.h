#pragma once

// The part of CoreGraphics that the system calls: geometry and displays. Our
// own stand-in; only the subset in use exists.

#include <CoreGraphics/CGDirectDisplay.h>
#include <CoreGraphics/CGError.h>
#include <CoreGraphics/CGGeometry.h>
