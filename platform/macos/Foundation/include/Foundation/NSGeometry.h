#pragma once

// Foundation's names of the CoreGraphics geometry types. Our own stand-in;
// only the subset in use exists.

#include <CoreGraphics/CGGeometry.h>

typedef CGPoint NSPoint;
typedef CGSize NSSize;
typedef CGRect NSRect;

inline NSPoint NSMakePoint(CGFloat x, CGFloat y) {
    return CGPointMake(x, y);
}

inline NSSize NSMakeSize(CGFloat width, CGFloat height) {
    return CGSizeMake(width, height);
}

inline NSRect NSMakeRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
    return CGRectMake(x, y, width, height);
}

inline constexpr NSRect NSZeroRect = {{0, 0}, {0, 0}};
