// Key events of plug-in windows that other processes show for this
// application, and their closing, as distributed notifications.

#include "HXDisplay.h"

using ns::NSNotification;
using ns::Ref;

namespace {

ns::NSString* const PLUGIN_WINDOW_WILL_CLOSE = NSSTR("HarlixPluginWindowWillClose");

void removeObserverToken(Ref<ns::NSObject>& token) {
    if (Ref<ns::NSObject> removed = std::exchange(token, nullptr)) {
        ns::NSDistributedNotificationCenter::defaultCenter()->removeObserver(removed.get());
    }
}

}  // namespace

void HXDisplay::registerPluginKeyNotifications() {
    ns::NSDistributedNotificationCenter* center = ns::NSDistributedNotificationCenter::defaultCenter();
    mPluginWindowWillCloseObserver = Ref<ns::NSObject>::retain(
            center->addObserverForName(PLUGIN_WINDOW_WILL_CLOSE, nullptr,
                                       [](NSNotification*) { NSApp->activateIgnoringOtherApps(true); }));
}

void HXDisplay::removeObservers() {
    removeObserverToken(mPluginKeyDownObserver);
    removeObserverToken(mPluginKeyUpObserver);
    removeObserverToken(mPluginWindowWillCloseObserver);
    ns::NSWorkspace::sharedWorkspace()->notificationCenter()->removeObserver(this);
}
