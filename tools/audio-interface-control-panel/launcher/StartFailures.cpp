#include "tools/audio-interface-control-panel/launcher/StartFailures.h"

#include <AppKit/AppKit.h>

namespace {

std::string localized(const char* text) {
    ns::NSAutoreleasePool pool;
    return ns::NSBundle::mainBundle()
            ->localizedStringForKey(ns::NSString::stringWithUTF8String(text), ns::NSString::string(), nullptr)
            ->UTF8String();
}

}  // namespace

void raiseLocalizedStartFailure(const char* name, const char* reason) {
    raiseStartFailure(name, localized(reason));
}

void raiseLocalizedStartFailure(const char* name, const char* reasonFormat, const std::string& text) {
    std::string reason = localized(reasonFormat);
    if (const std::size_t at = reason.find("%@"); at != std::string::npos) {
        reason.replace(at, 2, text);
    }
    raiseStartFailure(name, reason);
}

void raiseStartFailure(const char* name, const std::string& reason) {
    throw ns::Exception(name, reason);
}

void showCriticalAlert(const std::string& text) {
    ns::NSAutoreleasePool pool;
    ns::Ref<ns::NSAlert> alert = ns::Ref<ns::NSAlert>::adopt(ns::NSAlert::alloc()->init());
    alert->setAlertStyle(ns::NSAlertStyle::Critical);
    ns::NSString* message = ns::NSString::stringWithUTF8String(text.c_str());
    alert->setMessageText(message != nullptr ? message : ns::NSString::string());
    // AppKit's alerts belong to the main thread; waiting there runs it at once.
    alert->performSelectorOnMainThread([alert] { alert->runModal(); }, true);
}
