#pragma once

#include "Foundation/NSObject.h"

namespace ns {

// A point in time, in seconds of the stand-ins' clock (standin/FoundationClock.h).
class NS_STANDIN_EXPORT NSDate : public NSObject {
public:
    // Now.
    static NSDate* date();
    static NSDate* distantFuture();
    // A date given from outside (a property list's): that many seconds after
    // 2001-01-01 00:00:00 UTC, which the stand-ins' clock does not count from.
    static NSDate* dateWithTimeIntervalSinceReferenceDate(double seconds);

    double timeIntervalSinceReferenceDate() const { return mSeconds; }

private:
    explicit NSDate(double seconds) : mSeconds(seconds) {}

    const double mSeconds;
};

}  // namespace ns
