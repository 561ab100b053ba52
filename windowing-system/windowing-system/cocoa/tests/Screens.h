#pragma once

#include <AppKit/AppKit.h>
#include <standin/CoreGraphicsControl.h>

#include <vector>

#include "HXScreen.h"

namespace windowing_test {

// A screen at the frame (points, AppKit's coordinates) with its scale and
// the physical height of its image in millimetres.
inline standin::coregraphics::Screen screen(CGDirectDisplayID id, CGRect frame, CGFloat scale,
                                            CGFloat millimetresHigh = 200) {
    standin::coregraphics::Screen made;
    made.displayId = id;
    made.frame = frame;
    made.visibleFrame = frame;
    made.backingScaleFactor = scale;
    made.physicalSize = CGSizeMake(millimetresHigh * 1.6, millimetresHigh);
    return made;
}

// The machine has these screens, the first the primary, and their pixel
// rectangles are computed.
inline void attach(const std::vector<standin::coregraphics::Screen>& screens) {
    standin::coregraphics::removeAllScreens();
    for (const auto& each : screens) {
        standin::coregraphics::addScreen(each);
    }
    HXScreen::updateScreenPixelBounds();
}

inline ns::NSScreen* screenAt(NSUInteger index) {
    return static_cast<ns::NSScreen*>(ns::NSScreen::screens()->objectAtIndex(index));
}

}  // namespace windowing_test
