#pragma once

#include <AppKit/AppKit.h>

#include <string>
#include <vector>

// The control side of the AppKit stand-in. The screens are those of the
// CoreGraphics stand-in (standin/CoreGraphicsControl.h).

namespace standin::appkit {

// The height of the menu bar, in points; 24 at start.
NS_STANDIN_EXPORT void setMenuBarHeight(CGFloat height);

struct ShownAlert {
    ns::NSAlertStyle style;
    std::string messageText;
    bool ranOnMainThread;
};

// The alerts run since the last call, oldest first.
NS_STANDIN_EXPORT std::vector<ShownAlert> takeShownAlerts();

}  // namespace standin::appkit
