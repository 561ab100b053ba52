#include <AppKit/NSAlert.h>
#include <standin/AppKitControl.h>

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace ns {

namespace {

struct ShownAlerts {
    std::mutex lock;
    std::vector<standin::appkit::ShownAlert> alerts;
};

ShownAlerts& shownAlerts() {
    static auto* shown = new ShownAlerts();
    return *shown;
}

const char* styleName(NSAlertStyle style) {
    switch (style) {
        case NSAlertStyle::Critical:
            return "critical";
        case NSAlertStyle::Informational:
            return "informational";
        default:
            return "warning";
    }
}

}  // namespace

NSAlert* NSAlert::alloc() {
    return new NSAlert();
}

NSAlert* NSAlert::init() {
    return this;
}

NSModalResponse NSAlert::runModal() {
    std::fprintf(stderr, "Alert (%s): %s\n", styleName(mStyle), mMessageText->UTF8String());
    std::fflush(stderr);
    ShownAlerts& shown = shownAlerts();
    std::lock_guard<std::mutex> hold(shown.lock);
    shown.alerts.push_back({mStyle, mMessageText->UTF8String(), NSThread::isMainThread()});
    return NSAlertFirstButtonReturn;
}

}  // namespace ns

namespace standin::appkit {

std::vector<ShownAlert> takeShownAlerts() {
    ns::ShownAlerts& shown = ns::shownAlerts();
    std::lock_guard<std::mutex> hold(shown.lock);
    return std::exchange(shown.alerts, {});
}

}  // namespace standin::appkit
