#pragma once

// The uniform type identifier functions of CoreServices over a small table of
// well-known types. Our own stand-in; only the subset in use exists. A tag or
// identifier outside the table gives NULL.

#include <CoreFoundation/CoreFoundation.h>

#define CS_STANDIN_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

CS_STANDIN_EXPORT extern const CFStringRef kUTTagClassMIMEType;
CS_STANDIN_EXPORT extern const CFStringRef kUTTagClassFilenameExtension;
CS_STANDIN_EXPORT extern const CFStringRef kUTTypeData;

// The identifier of the type with that tag that conforms to conformingTo
// (NULL: any); the caller owns it.
CS_STANDIN_EXPORT CFStringRef UTTypeCreatePreferredIdentifierForTag(CFStringRef tagClass, CFStringRef tag,
                                                                    CFStringRef conformingTo);
// The type's preferred tag of the class; the caller owns it.
CS_STANDIN_EXPORT CFStringRef UTTypeCopyPreferredTagWithClass(CFStringRef uti, CFStringRef tagClass);

#ifdef __cplusplus
}
#endif
