#include "HXApplication.h"

ns::NSApplication* HXSharedApplication = nullptr;
ns::NSString* const APP_NAME = NSSTR("Harlix Vornel");

ns::NSApplication* HXApplication::sharedApplication() {
    return sharedApplicationOfClass<HXApplication>();
}
