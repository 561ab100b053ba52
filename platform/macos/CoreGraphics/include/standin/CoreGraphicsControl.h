#pragma once

#include <CoreGraphics/CoreGraphics.h>

#include <vector>

// The control side of the CoreGraphics stand-in: the screens attached to the
// machine, in the order the system lists them, and what was done to the mouse
// cursor. AppKit's screens are made from the same list.

namespace standin::coregraphics {

struct Screen {
    CGDirectDisplayID displayId = kCGNullDirectDisplay;
    // In points, in AppKit's coordinates: origin at the bottom-left corner of
    // the primary screen, y growing upwards.
    CGRect frame = CGRectZero;
    // The frame less the menu bar and the Dock.
    CGRect visibleFrame = CGRectZero;
    // Pixels per point.
    CGFloat backingScaleFactor = 1;
    // Of the image, in millimetres (CGDisplayScreenSize).
    CGSize physicalSize = CGSizeMake(0, 0);
    // Frames per second; display links tick at this rate.
    double refreshRate = 60;
};

// Appends the screen to the list (the first is the primary screen), or when a
// screen with its display id is attached already, changes that one in place.
CG_STANDIN_EXPORT void addScreen(const Screen& screen);
// Nothing happens for an id that is not attached.
CG_STANDIN_EXPORT void removeScreen(CGDirectDisplayID displayId);
CG_STANDIN_EXPORT void removeAllScreens();
// Puts the attached screens in the order of the ids; ids not named keep their
// order after the named ones, ids not attached are ignored.
CG_STANDIN_EXPORT void setScreenOrder(const std::vector<CGDirectDisplayID>& displayIds);
CG_STANDIN_EXPORT std::vector<Screen> screens();

struct CursorWarp {
    CGDirectDisplayID display = kCGNullDirectDisplay;
    CGPoint point = CGPointMake(0, 0);
    // Whether mouse and cursor were associated when the cursor was moved.
    bool mouseAssociated = true;
};

// Every CGDisplayMoveCursorToPoint since the start or the last resetCursor, in order.
CG_STANDIN_EXPORT std::vector<CursorWarp> cursorWarps();
CG_STANDIN_EXPORT bool isMouseAssociatedWithCursor();
// No warps, mouse associated, cursor shown.
CG_STANDIN_EXPORT void resetCursor();

}  // namespace standin::coregraphics
