#include "CFObject.h"
#include "CFStringObject.h"

Boolean CFEqual(CFTypeRef first, CFTypeRef second) {
    const standin::cf::TypeId type = standin::cf::headOf(first, "CFEqual")->type;
    if (standin::cf::headOf(second, "CFEqual")->type != type) {
        return false;
    }
    switch (type) {
        case standin::cf::STRING_TYPE:
            return static_cast<CFStringRef>(first)->units == static_cast<CFStringRef>(second)->units;
        case standin::cf::NUMBER_TYPE:
            return standin::cf::valueOf(static_cast<CFNumberRef>(first)) ==
                   standin::cf::valueOf(static_cast<CFNumberRef>(second));
        case standin::cf::DICTIONARY_TYPE:
            return standin::cf::equalDictionaries(static_cast<CFDictionaryRef>(first),
                                                  static_cast<CFDictionaryRef>(second));
    }
    return false;
}
