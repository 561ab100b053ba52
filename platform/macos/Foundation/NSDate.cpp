#include <Foundation/NSDate.h>
#include <standin/FoundationClock.h>

namespace ns {

NSDate* NSDate::date() {
    return autoreleased(new NSDate(standin::foundation::clockNow()));
}

NSDate* NSDate::distantFuture() {
    return autoreleased(new NSDate(standin::foundation::DISTANT_FUTURE));
}

NSDate* NSDate::dateWithTimeIntervalSinceReferenceDate(double seconds) {
    return autoreleased(new NSDate(seconds));
}

}  // namespace ns
