#pragma once

#include <AppKit/AppKit.h>

#include <vector>

// The control side of the AppKit stand-in's input: the pointer state that
// NSEvent reports, events delivered to windows, and the window drags that
// the system started.

namespace standin::appkit {

// The buttons held (bit 0 left, 1 right, 2 other); none at start.
NS_STANDIN_EXPORT void setPressedMouseButtons(NSUInteger mask);
// The pointer, in the screens' coordinates (points, y up); (0, 0) at start.
NS_STANDIN_EXPORT void setMouseLocation(NSPoint location);

// A new event of the description, delivered to its window (sendEvent), on
// the calling thread.
NS_STANDIN_EXPORT void sendEvent(const ns::NSEvent::Description& description);

// The numbers of the windows that performWindowDragWithEvent: dragged since
// the last call, oldest first.
NS_STANDIN_EXPORT std::vector<NSInteger> takeWindowDrags();

}  // namespace standin::appkit
