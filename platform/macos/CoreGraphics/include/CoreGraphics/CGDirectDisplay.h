#pragma once

// The display calls of CoreGraphics that the system makes: the active
// displays, their physical size, and the mouse cursor's position and
// visibility. Displays are set up by the control side
// (standin/CoreGraphicsControl.h). Our own stand-in; only the subset in use
// exists.

#include <CoreGraphics/CGError.h>
#include <CoreGraphics/CGGeometry.h>
#include <stdint.h>

typedef uint32_t CGDirectDisplayID;
typedef int boolean_t;

enum { kCGNullDirectDisplay = 0 };

extern "C" {

// With activeDisplays NULL, the number of active displays in displayCount.
// Otherwise at most maxDisplays ids in the order of the display list, the main
// display first, and their number in displayCount.
CG_STANDIN_EXPORT CGError CGGetActiveDisplayList(uint32_t maxDisplays, CGDirectDisplayID* activeDisplays,
                                                 uint32_t* displayCount);
// The display with the menu bar (the first of the list); kCGNullDirectDisplay
// when there is none.
CG_STANDIN_EXPORT CGDirectDisplayID CGMainDisplayID(void);
// The display that a mirrored display shows; displays are never mirrored here,
// so the display itself.
CG_STANDIN_EXPORT CGDirectDisplayID CGDisplayPrimaryDisplay(CGDirectDisplayID display);
// Width and height of the display's image in millimetres; 0 x 0 for a display
// that does not exist or does not report them.
CG_STANDIN_EXPORT CGSize CGDisplayScreenSize(CGDirectDisplayID display);

// Puts the cursor at the point of the display (points from its top-left
// corner), without any mouse event.
CG_STANDIN_EXPORT CGError CGDisplayMoveCursorToPoint(CGDirectDisplayID display, CGPoint point);
// While not connected, moving the mouse does not move the cursor.
CG_STANDIN_EXPORT CGError CGAssociateMouseAndMouseCursorPosition(boolean_t connected);
// Hiding and showing are counted: the cursor shows while every hide has been
// matched by a show.
CG_STANDIN_EXPORT CGError CGDisplayHideCursor(CGDirectDisplayID display);
CG_STANDIN_EXPORT CGError CGDisplayShowCursor(CGDirectDisplayID display);
CG_STANDIN_EXPORT boolean_t CGCursorIsVisible(void);
}
