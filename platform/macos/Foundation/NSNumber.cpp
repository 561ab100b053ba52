#include <Foundation/NSValue.h>

#include <cmath>
#include <functional>
#include <limits>

namespace ns {

namespace {

// A real as an integer type: truncated toward 0, limited to the type's range,
// 0 for a NaN.
template <typename Integer>
Integer saturated(double real) {
    if (std::isnan(real)) {
        return 0;
    }
    if (real <= static_cast<double>(std::numeric_limits<Integer>::min())) {
        return std::numeric_limits<Integer>::min();
    }
    if (real >= static_cast<double>(std::numeric_limits<Integer>::max())) {
        return std::numeric_limits<Integer>::max();
    }
    return static_cast<Integer>(real);
}

}  // namespace

NSValue* NSValue::valueWithRect(NSRect rect) {
    return autoreleased(new NSValue(rect));
}

NSNumber::NSNumber(long long integer)
    : mIsReal(false), mInteger(integer), mReal(static_cast<double>(integer)) {}

NSNumber::NSNumber(double real) : mIsReal(true), mInteger(saturated<long long>(real)), mReal(real) {}

NSNumber* NSNumber::numberWithBool(bool value) {
    return autoreleased(new NSNumber(static_cast<long long>(value)));
}

NSNumber* NSNumber::numberWithInt(int value) {
    return autoreleased(new NSNumber(static_cast<long long>(value)));
}

NSNumber* NSNumber::numberWithInteger(NSInteger value) {
    return autoreleased(new NSNumber(static_cast<long long>(value)));
}

NSNumber* NSNumber::numberWithUnsignedInt(unsigned int value) {
    return autoreleased(new NSNumber(static_cast<long long>(value)));
}

NSNumber* NSNumber::numberWithDouble(double value) {
    return autoreleased(new NSNumber(value));
}

bool NSNumber::boolValue() const {
    return mIsReal ? mReal != 0 : mInteger != 0;
}

int NSNumber::intValue() const {
    return mIsReal ? saturated<int>(mReal) : static_cast<int>(mInteger);
}

NSInteger NSNumber::integerValue() const {
    return static_cast<NSInteger>(mInteger);
}

unsigned int NSNumber::unsignedIntValue() const {
    return mIsReal ? saturated<unsigned int>(mReal) : static_cast<unsigned int>(mInteger);
}

float NSNumber::floatValue() const {
    return static_cast<float>(mReal);
}

double NSNumber::doubleValue() const {
    return mReal;
}

bool NSNumber::isEqual(const NSObject* object) const {
    const auto* other = dynamic_cast<const NSNumber*>(object);
    if (other == nullptr) {
        return false;
    }
    if (!mIsReal && !other->mIsReal) {
        return mInteger == other->mInteger;
    }
    return mReal == other->mReal;
}

std::size_t NSNumber::hash() const {
    return std::hash<double>()(mReal);
}

}  // namespace ns
