#include "CFObject.h"
#include "CFStringObject.h"

// Strings are the only objects there are, so two objects are equal when they
// hold the same units.
Boolean CFEqual(CFTypeRef first, CFTypeRef second) {
    standin::cf::headOf(first, "CFEqual");
    standin::cf::headOf(second, "CFEqual");
    return static_cast<CFStringRef>(first)->units == static_cast<CFStringRef>(second)->units;
}
