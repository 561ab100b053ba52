#include <AppKit/NSColor.h>

namespace ns {

NSColor::NSColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
    : mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha) {}

NSColor* NSColor::clearColor() {
    static NSColor* const clear = new NSColor(0, 0, 0, 0);
    return clear;
}

NSColor* NSColor::blackColor() {
    static NSColor* const black = new NSColor(0, 0, 0, 1);
    return black;
}

NSColor* NSColor::colorWithCalibratedWhite(CGFloat white, CGFloat alpha) {
    return autoreleased(new NSColor(white, white, white, alpha));
}

}  // namespace ns
