#pragma once

#include <stdint.h>

typedef int32_t CGError;

enum {
    kCGErrorSuccess = 0,
    kCGErrorFailure = 1000,
    // An argument was out of range: a display that does not exist, for one.
    kCGErrorIllegalArgument = 1001,
};
