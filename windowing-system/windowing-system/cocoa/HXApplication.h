#pragma once

#include <AppKit/AppKit.h>

#include "HXExport.h"

// The application object of the control panel.
class HXApplication : public ns::NSApplication {
public:
    // The application, made as an HXApplication unless a host made one before.
    static ns::NSApplication* sharedApplication();

private:
    HXApplication() = default;
    friend class ns::NSApplication;
};

// The application made by HXDisplay::initSharedDisplay; nil before, and again
// once that display object is freed. Typed as the platform's class, since a
// host may have made the application before.
HX_EXPORT extern ns::NSApplication* HXSharedApplication;
// The application's name when Java attaches before any host made the application.
HX_EXPORT extern ns::NSString* const APP_NAME;
