#pragma once

#include <CoreGraphics/CoreGraphics.h>
#include <Foundation/Foundation.h>
#include <standin/CoreGraphicsControl.h>

namespace ns {

// A screen attached to the machine (standin/CoreGraphicsControl.h), as it was
// when the object was made: a screen whose description changes is another
// object from then on.
class NS_STANDIN_EXPORT NSScreen : public NSObject {
public:
    // The screens attached now, the primary screen (with the menu bar) first;
    // borrowed. An unchanged screen is the same object in every list.
    static NSArray* screens();

    // In points, in AppKit's coordinates: origin at the bottom-left corner of
    // the primary screen, y growing upwards.
    NSRect frame() const { return mScreen.frame; }
    NSRect visibleFrame() const { return mScreen.visibleFrame; }
    CGFloat backingScaleFactor() const { return mScreen.backingScaleFactor; }
    // "NSScreenNumber": the display id, an unsigned 32-bit NSNumber.
    NSDictionary* deviceDescription() const { return mDeviceDescription.get(); }

private:
    explicit NSScreen(const standin::coregraphics::Screen& screen);

    const standin::coregraphics::Screen mScreen;
    const Ref<NSDictionary> mDeviceDescription;

    friend struct ScreenObjects;
};

}  // namespace ns
