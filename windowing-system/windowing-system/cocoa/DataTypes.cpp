// MIME types and uniform type identifiers, with the fallbacks for the types
// that the system's table does not know.

#include <CoreServices/CoreServices.h>

#include "HXPasteboard.h"

using ns::NSString;

namespace {

// The string that a CoreServices call created, handed to the pool.
NSString* adopted(CFStringRef created) {
    if (created == nullptr) {
        return nullptr;
    }
    NSString* string = NSString::stringWithCFString(created);
    CFRelease(created);
    return string;
}

NSString* const ITUNES_FLAVOR_TYPE = NSSTR("CorePasteboardFlavorType 0x6974756E");

}  // namespace

namespace HXPasteboard {

NSString* mimeTypeToUTI(NSString* mimeType) {
    if (NSString* uti = adopted(UTTypeCreatePreferredIdentifierForTag(kUTTagClassMIMEType,
                                                                      mimeType->cfString(), kUTTypeData))) {
        return uti;
    }
    if (mimeType->isEqualToString(NSSTR("text/uri"))) {
        return NSSTR("public.file-url");
    }
    if (mimeType->isEqualToString(NSSTR("text/plain"))) {
        return NSSTR("public.plain-text");
    }
    if (mimeType->isEqualToString(NSSTR("application/itunes"))) {
        return ITUNES_FLAVOR_TYPE;
    }
    return nullptr;
}

NSString* utiToMimeType(NSString* uti) {
    if (NSString* mimeType = adopted(UTTypeCopyPreferredTagWithClass(uti->cfString(), kUTTagClassMIMEType))) {
        return mimeType;
    }
    if (uti->isEqualToString(NSSTR("public.file-url"))) {
        return NSSTR("text/uri");
    }
    if (uti->hasSuffix(NSSTR("plain-text"))) {
        return NSSTR("text/plain");
    }
    if (uti->hasSuffix(ITUNES_FLAVOR_TYPE)) {
        return NSSTR("application/itunes");
    }
    return nullptr;
}

}  // namespace HXPasteboard
