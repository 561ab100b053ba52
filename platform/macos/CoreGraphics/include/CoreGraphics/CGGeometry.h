#pragma once

// The geometry types of CoreGraphics and the calls on them that the system and
// the stand-ins use. Our own stand-in; only the subset in use exists.

#define CG_STANDIN_EXPORT __attribute__((visibility("default")))

typedef double CGFloat;

struct CGPoint {
    CGFloat x;
    CGFloat y;
};

struct CGSize {
    CGFloat width;
    CGFloat height;
};

// A rectangle whose width or height may be negative: it then extends from its
// origin towards smaller coordinates.
struct CGRect {
    CGPoint origin;
    CGSize size;
};

inline CGPoint CGPointMake(CGFloat x, CGFloat y) {
    return CGPoint{x, y};
}

inline CGSize CGSizeMake(CGFloat width, CGFloat height) {
    return CGSize{width, height};
}

inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
    return CGRect{{x, y}, {width, height}};
}

extern "C" {

// The rectangle at (0, 0) of size 0 x 0.
CG_STANDIN_EXPORT extern const CGRect CGRectZero;
// What the intersection of two rectangles that do not meet is: origin at
// infinity, size 0 x 0.
CG_STANDIN_EXPORT extern const CGRect CGRectNull;

// The common part of both rectangles (standardised: non-negative size); two
// rectangles that only touch along an edge have a common part of width or
// height 0. CGRectNull when they do not meet or one of them is null.
CG_STANDIN_EXPORT CGRect CGRectIntersection(CGRect first, CGRect second);
CG_STANDIN_EXPORT bool CGRectIsNull(CGRect rect);
}
