#pragma once

// The geometry types of CoreGraphics that the stand-ins take and give. Our own
// stand-in; only the subset in use exists.

typedef double CGFloat;

struct CGSize {
    CGFloat width;
    CGFloat height;
};

inline CGSize CGSizeMake(CGFloat width, CGFloat height) {
    return CGSize{width, height};
}
