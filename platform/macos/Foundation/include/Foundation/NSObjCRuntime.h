#pragma once

// The scalar types and constants that Foundation's interfaces share. Our own
// stand-in; only the subset in use exists.

#include <climits>
#include <cstdint>

#include "Foundation/AutoreleasePool.h"

typedef long NSInteger;
typedef unsigned long NSUInteger;

// An index or location that was not found.
inline constexpr NSInteger NSNotFound = LONG_MAX;

// How urgent a thread's work is.
typedef NSInteger NSQualityOfService;
enum : NSQualityOfService {
    NSQualityOfServiceUserInteractive = 0x21,
    NSQualityOfServiceUserInitiated = 0x19,
    NSQualityOfServiceUtility = 0x11,
    NSQualityOfServiceBackground = 0x09,
    NSQualityOfServiceDefault = -1,
};
