#pragma once

#include "Foundation/NSGeometry.h"
#include "Foundation/NSObjCRuntime.h"
#include "Foundation/NSObject.h"

namespace ns {

// A rectangle as an object.
class NS_STANDIN_EXPORT NSValue : public NSObject {
public:
    // A new value, borrowed.
    static NSValue* valueWithRect(NSRect rect);

    NSRect rectValue() const { return mRect; }

private:
    explicit NSValue(NSRect rect) : mRect(rect) {}

    const NSRect mRect;
};

// A number, kept as the integer or the real number it was made from, and read
// back as any kind of number: a real is truncated toward 0 and limited to the
// integer type's range, an integer converted as C converts it.
class NS_STANDIN_EXPORT NSNumber : public NSObject {
public:
    // New numbers, borrowed.
    static NSNumber* numberWithBool(bool value);
    static NSNumber* numberWithInt(int value);
    static NSNumber* numberWithInteger(NSInteger value);
    static NSNumber* numberWithUnsignedInt(unsigned int value);
    static NSNumber* numberWithDouble(double value);

    bool boolValue() const;
    int intValue() const;
    NSInteger integerValue() const;
    unsigned int unsignedIntValue() const;
    float floatValue() const;
    double doubleValue() const;

    // Equal numbers have the same value, whatever kind each was made from.
    bool isEqual(const NSObject* object) const override;
    std::size_t hash() const override;

private:
    explicit NSNumber(long long integer);
    explicit NSNumber(double real);

    bool mIsReal;
    long long mInteger;
    double mReal;
};

}  // namespace ns
