#pragma once

// The types that CoreVideo's display links share: result codes and the time
// stamps handed to an output handler. Our own stand-in; only the subset in use
// exists.

#include <stdint.h>

#define CV_STANDIN_EXPORT __attribute__((visibility("default")))

typedef int32_t CVReturn;

enum : CVReturn {
    kCVReturnSuccess = 0,
    kCVReturnError = -6660,
    kCVReturnInvalidArgument = -6661,
    kCVReturnInvalidDisplay = -6670,
    kCVReturnDisplayLinkAlreadyRunning = -6671,
    kCVReturnDisplayLinkNotRunning = -6672,
    kCVReturnDisplayLinkCallbacksNotSet = -6673,
};

typedef uint64_t CVOptionFlags;

enum : uint64_t {
    kCVTimeStampVideoTimeValid = 1 << 0,
    kCVTimeStampHostTimeValid = 1 << 1,
};

// One refresh of a display. Host time counts nanoseconds of the stand-ins'
// clock (standin/FoundationClock.h); video time counts refresh periods of
// videoRefreshPeriod units, videoTimeScale units a second.
struct CVTimeStamp {
    uint32_t version;
    int32_t videoTimeScale;
    int64_t videoTime;
    uint64_t hostTime;
    double rateScalar;
    int64_t videoRefreshPeriod;
    uint64_t flags;
    uint64_t reserved;
};
