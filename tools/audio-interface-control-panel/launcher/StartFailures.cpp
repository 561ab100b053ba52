#include "tools/audio-interface-control-panel/launcher/StartFailures.h"

#include <AppKit/AppKit.h>

void raiseLocalizedStartFailure(const char* name, const char* reason) {
    ns::NSAutoreleasePool pool;
    ns::NSString* localized = ns::NSBundle::mainBundle()->localizedStringForKey(
            ns::NSString::stringWithUTF8String(reason), ns::NSString::string(), nullptr);
    raiseStartFailure(name, localized->UTF8String());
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
