#include "tools/audio-interface-control-panel/launcher/BundleInformation.h"

#include <Foundation/Foundation.h>

std::optional<std::string> unreadableInfoPlist(const std::string& bundlePath) {
    ns::NSAutoreleasePool pool;
    const std::string infoPlist = bundlePath + "/Contents/Info.plist";
    ns::NSError* error = nullptr;
    ns::NSDictionary* information = ns::NSDictionary::dictionaryWithContentsOfURL(
            ns::NSURL::fileURLWithPath(ns::NSString::stringWithUTF8String(infoPlist.c_str())), &error);
    if (information == nullptr) {
        const bool missing =
                error->domain() == NSCocoaErrorDomain && error->code() == NSFileReadNoSuchFileError;
        return missing ? std::nullopt : std::optional<std::string>(infoPlist);
    }
    ns::NSObject* identifier = information->objectForKey(NSSTR("CFBundleIdentifier"));
    const bool notAString = identifier != nullptr && !identifier->isKindOfClass<ns::NSString>();
    return notAString ? std::optional<std::string>(infoPlist) : std::nullopt;
}
