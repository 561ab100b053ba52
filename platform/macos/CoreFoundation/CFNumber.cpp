#include <cstring>

#include "CFObject.h"

struct CFStandInNumber {
    standin::cf::CFObjectHead head{standin::cf::NUMBER_TYPE};
    int64_t value = 0;
};

namespace standin::cf {

int64_t valueOf(CFNumberRef number) {
    return number->value;
}

}  // namespace standin::cf

CFTypeID CFNumberGetTypeID() {
    return standin::cf::NUMBER_TYPE;
}

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* value) {
    if (value == nullptr) {
        standin::cf::reportMisuse("CFNumberCreate", "NULL value");
    }
    if (type != kCFNumberSInt64Type) {
        return nullptr;
    }
    CFStandInNumber* number = standin::cf::createObject<CFStandInNumber>();
    if (number != nullptr) {
        std::memcpy(&number->value, value, sizeof number->value);
    }
    return number;
}

Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* value) {
    standin::cf::headOf(number, standin::cf::NUMBER_TYPE, "CFNumberGetValue");
    if (type != kCFNumberSInt64Type) {
        return false;
    }
    std::memcpy(value, &number->value, sizeof number->value);
    return true;
}
