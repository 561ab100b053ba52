#pragma once

#include "Foundation/NSObject.h"

namespace ns {

// A point in time, in seconds of the stand-ins' clock (standin/FoundationClock.h).
class NS_STANDIN_EXPORT NSDate : public NSObject {
public:
    // Now.
    static NSDate* date();
    static NSDate* distantFuture();

    double timeIntervalSinceReferenceDate() const { return mSeconds; }

private:
    explicit NSDate(double seconds) : mSeconds(seconds) {}

    const double mSeconds;
};

}  // namespace ns
