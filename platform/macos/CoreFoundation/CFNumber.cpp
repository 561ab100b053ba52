#include <cstring>

#include "CFObject.h"

namespace {

bool equalNumbers(const standin::cf::CFObjectHead* first, const standin::cf::CFObjectHead* second);

}  // namespace

struct CFStandInNumber {
    standin::cf::CFObjectHead head{standin::cf::NUMBER_TYPE, &equalNumbers};
    int64_t value = 0;
};

namespace {

bool equalNumbers(const standin::cf::CFObjectHead* first, const standin::cf::CFObjectHead* second) {
    return reinterpret_cast<const CFStandInNumber*>(first)->value ==
           reinterpret_cast<const CFStandInNumber*>(second)->value;
}

}  // namespace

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
