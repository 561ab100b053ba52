#pragma once

// Display links: a thread of their own per started link that calls the
// link's output handler once per refresh of its display. Displays and their
// refresh rates come from the CoreGraphics stand-in's screens; the ticks
// follow the stand-ins' clock (standin/FoundationClock.h), at whole multiples
// of the refresh period, so a test that sets the clock decides when they come.

#include <CoreGraphics/CGDirectDisplay.h>
#include <CoreVideo/CVBase.h>

#include <functional>

typedef struct CVDisplayLink* CVDisplayLinkRef;

// The block that the link's thread calls: the refresh that just happened
// (inNow) and the one whose frame is to be drawn (inOutputTime).
using CVDisplayLinkOutputHandler = std::function<CVReturn(
        CVDisplayLinkRef displayLink, const CVTimeStamp* inNow, const CVTimeStamp* inOutputTime,
        CVOptionFlags flagsIn, CVOptionFlags* flagsOut)>;

extern "C" {

// A new link (+1) that follows every active display, ticking at the rate of
// the main one. kCVReturnInvalidDisplay when no display is attached.
CV_STANDIN_EXPORT CVReturn CVDisplayLinkCreateWithActiveCGDisplays(CVDisplayLinkRef* displayLinkOut);
// A new link (+1) for the display; kCVReturnInvalidDisplay when it is not
// attached.
CV_STANDIN_EXPORT CVReturn CVDisplayLinkCreateWithCGDisplay(CGDirectDisplayID displayId,
                                                            CVDisplayLinkRef* displayLinkOut);
CV_STANDIN_EXPORT CVDisplayLinkRef CVDisplayLinkRetain(CVDisplayLinkRef displayLink);
// The last release stops a running link first, as CVDisplayLinkStop does,
// and counts it (standin/CoreVideoControl.h): an owner stops its link before
// it lets it go.
CV_STANDIN_EXPORT void CVDisplayLinkRelease(CVDisplayLinkRef displayLink);

// Replaces the handler; only while the link is stopped.
CV_STANDIN_EXPORT CVReturn CVDisplayLinkSetOutputHandler(CVDisplayLinkRef displayLink,
                                                         CVDisplayLinkOutputHandler handler);

// Starts a thread named "CVDisplayLink" that calls the handler at each tick
// until the link is stopped. kCVReturnDisplayLinkCallbacksNotSet without a
// handler; a running link answers success and keeps its thread.
CV_STANDIN_EXPORT CVReturn CVDisplayLinkStart(CVDisplayLinkRef displayLink);
// Stops the link and waits for its thread to end, so that no call of the
// handler runs once it returns; from inside the handler it does not wait, and
// the thread ends when the handler returns. A stopped link answers success.
CV_STANDIN_EXPORT CVReturn CVDisplayLinkStop(CVDisplayLinkRef displayLink);
CV_STANDIN_EXPORT boolean_t CVDisplayLinkIsRunning(CVDisplayLinkRef displayLink);
}
