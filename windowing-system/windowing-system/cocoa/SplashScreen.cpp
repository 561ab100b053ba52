// The splash panel shown while the application launches.

#include "HXDisplay.h"

void HXDisplay::applicationWillFinishLaunching(ns::NSNotification*) {
    NSApp->setActivationPolicy(ns::NSApplicationActivationPolicyRegular);
}
