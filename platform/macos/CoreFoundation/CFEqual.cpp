#include "CFObject.h"

// Objects of one type share their head's comparison; objects of different
// types, or of a type without one, are equal only to themselves.
Boolean CFEqual(CFTypeRef first, CFTypeRef second) {
    const standin::cf::CFObjectHead* firstHead = standin::cf::headOf(first, "CFEqual");
    const standin::cf::CFObjectHead* secondHead = standin::cf::headOf(second, "CFEqual");
    if (firstHead == secondHead) {
        return true;
    }
    return firstHead->type == secondHead->type && firstHead->equal != nullptr &&
           firstHead->equal(firstHead, secondHead);
}
