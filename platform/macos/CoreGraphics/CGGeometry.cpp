#include <CoreGraphics/CGGeometry.h>

#include <algorithm>
#include <cmath>
#include <limits>

const CGRect CGRectZero = CGRectMake(0, 0, 0, 0);
const CGRect CGRectNull =
        CGRectMake(std::numeric_limits<CGFloat>::infinity(), std::numeric_limits<CGFloat>::infinity(), 0, 0);

namespace {

CGRect standardised(CGRect rect) {
    if (rect.size.width < 0) {
        rect.origin.x += rect.size.width;
        rect.size.width = -rect.size.width;
    }
    if (rect.size.height < 0) {
        rect.origin.y += rect.size.height;
        rect.size.height = -rect.size.height;
    }
    return rect;
}

}  // namespace

bool CGRectIsNull(CGRect rect) {
    return std::isinf(rect.origin.x) || std::isinf(rect.origin.y);
}

CGRect CGRectIntersection(CGRect first, CGRect second) {
    if (CGRectIsNull(first) || CGRectIsNull(second)) {
        return CGRectNull;
    }
    first = standardised(first);
    second = standardised(second);
    const CGFloat left = std::max(first.origin.x, second.origin.x);
    const CGFloat right = std::min(first.origin.x + first.size.width, second.origin.x + second.size.width);
    const CGFloat bottom = std::max(first.origin.y, second.origin.y);
    const CGFloat top = std::min(first.origin.y + first.size.height, second.origin.y + second.size.height);
    if (right < left || top < bottom) {
        return CGRectNull;
    }
    return CGRectMake(left, bottom, right - left, top - bottom);
}
