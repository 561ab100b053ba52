#pragma once

#include <AppKit/AppKit.h>

// The control side of the AppKit stand-in. The screens are those of the
// CoreGraphics stand-in (standin/CoreGraphicsControl.h).

namespace standin::appkit {

// The height of the menu bar, in points; 24 at start.
NS_STANDIN_EXPORT void setMenuBarHeight(CGFloat height);

}  // namespace standin::appkit
