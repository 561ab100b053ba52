#pragma once

#include <Foundation/Foundation.h>

namespace ns {

// A colour of red, green, blue and alpha components from 0 to 1.
class NS_STANDIN_EXPORT NSColor : public NSObject {
public:
    // Transparent black; lives as long as the process.
    static NSColor* clearColor();
    // Opaque black; lives as long as the process.
    static NSColor* blackColor();
    // A grey of that white level; borrowed.
    static NSColor* colorWithCalibratedWhite(CGFloat white, CGFloat alpha);

    CGFloat redComponent() const { return mRed; }
    CGFloat greenComponent() const { return mGreen; }
    CGFloat blueComponent() const { return mBlue; }
    CGFloat alphaComponent() const { return mAlpha; }

private:
    NSColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);

    CGFloat mRed;
    CGFloat mGreen;
    CGFloat mBlue;
    CGFloat mAlpha;
};

}  // namespace ns
