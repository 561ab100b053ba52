#pragma once

// The part of CoreFoundation that the system calls: counted immutable strings
// of UTF-16 units and blocks of bytes. Our own stand-in; only the subset in use
// exists.

#include <MacTypes.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CF_STANDIN_EXPORT __attribute__((visibility("default")))

typedef const void* CFTypeRef;
typedef long CFIndex;
typedef uint16_t UniChar;
typedef uint32_t CFStringEncoding;
typedef const struct CFStandInAllocator* CFAllocatorRef;
typedef const struct CFStandInString* CFStringRef;
typedef const struct CFStandInData* CFDataRef;

typedef struct {
    CFIndex location;
    CFIndex length;
} CFRange;

static inline CFRange CFRangeMake(CFIndex location, CFIndex length) {
    CFRange range = {location, length};
    return range;
}

enum { kCFStringEncodingUTF8 = 0x08000100 };

// The allocator to pass when there is no reason to choose another; it is NULL.
CF_STANDIN_EXPORT extern const CFAllocatorRef kCFAllocatorDefault;

// A new object has a retain count of 1; the release that brings it to 0 frees it.
CF_STANDIN_EXPORT CFTypeRef CFRetain(CFTypeRef object);
CF_STANDIN_EXPORT void CFRelease(CFTypeRef object);
CF_STANDIN_EXPORT CFIndex CFGetRetainCount(CFTypeRef object);

// NULL when the text is not valid in the encoding (only UTF-8 is known) or memory runs out.
CF_STANDIN_EXPORT CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* text,
                                                        CFStringEncoding encoding);
CF_STANDIN_EXPORT CFStringRef CFStringCreateWithCharacters(CFAllocatorRef allocator,
                                                           const UniChar* characters, CFIndex count);
// The number of UTF-16 units.
CF_STANDIN_EXPORT CFIndex CFStringGetLength(CFStringRef string);
CF_STANDIN_EXPORT void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar* buffer);
CF_STANDIN_EXPORT UniChar CFStringGetCharacterAtIndex(CFStringRef string, CFIndex index);

// A copy of the bytes; NULL when memory runs out.
CF_STANDIN_EXPORT CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length);
CF_STANDIN_EXPORT CFIndex CFDataGetLength(CFDataRef data);
// The bytes, valid while the data lives; NULL when there are none.
CF_STANDIN_EXPORT const UInt8* CFDataGetBytePtr(CFDataRef data);

// True when both objects hold the same value: for strings, the same UTF-16
// units; for data, the same bytes. Objects of different types are not equal.
CF_STANDIN_EXPORT Boolean CFEqual(CFTypeRef first, CFTypeRef second);

// A string made once per distinct text and never freed, however often it is
// released, as the platform's compile-time strings are.
// The text must be UTF-8. CFSTR("...") is the way to write one.
CF_STANDIN_EXPORT CFStringRef CFStandInConstantString(const char* text);
#define CFSTR(text) CFStandInConstantString("" text "")

#ifdef __cplusplus
}
#endif
