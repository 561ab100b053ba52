#pragma once

// The part of CoreFoundation that the system and the other stand-ins call:
// counted immutable strings of UTF-16 units, blocks of bytes, 64-bit integer
// numbers and dictionaries with keys and values compared by CFEqual. Our own
// stand-in; only the subset in use exists.

#include <MacTypes.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CF_STANDIN_EXPORT __attribute__((visibility("default")))

typedef const void* CFTypeRef;
typedef long CFIndex;
typedef unsigned long CFTypeID;
typedef uint16_t UniChar;
typedef uint32_t CFStringEncoding;
typedef const struct CFStandInAllocator* CFAllocatorRef;
typedef const struct CFStandInString* CFStringRef;
typedef const struct CFStandInNumber* CFNumberRef;
typedef const struct CFStandInDictionary* CFDictionaryRef;
typedef struct CFStandInDictionary* CFMutableDictionaryRef;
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
// What kind of object it is: compare with CFStringGetTypeID() and the like.
CF_STANDIN_EXPORT CFTypeID CFGetTypeID(CFTypeRef object);

// NULL when the text is not valid in the encoding (only UTF-8 is known) or memory runs out.
CF_STANDIN_EXPORT CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* text,
                                                        CFStringEncoding encoding);
CF_STANDIN_EXPORT CFStringRef CFStringCreateWithCharacters(CFAllocatorRef allocator,
                                                           const UniChar* characters, CFIndex count);
// The number of UTF-16 units.
CF_STANDIN_EXPORT CFIndex CFStringGetLength(CFStringRef string);
CF_STANDIN_EXPORT void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar* buffer);
CF_STANDIN_EXPORT UniChar CFStringGetCharacterAtIndex(CFStringRef string, CFIndex index);

CF_STANDIN_EXPORT CFTypeID CFStringGetTypeID(void);

// Numbers hold a signed 64-bit integer; it is the only type known.
typedef CFIndex CFNumberType;
enum { kCFNumberSInt64Type = 4 };
CF_STANDIN_EXPORT CFTypeID CFNumberGetTypeID(void);
// NULL for another type.
CF_STANDIN_EXPORT CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType type, const void* value);
// False, writing nothing, for another type.
CF_STANDIN_EXPORT Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* value);

// Dictionaries retain their keys and values and tell keys apart with CFEqual,
// whatever callbacks are passed; the two below are the ones to pass.
typedef struct CFStandInDictionaryCallBacks CFDictionaryKeyCallBacks;
typedef struct CFStandInDictionaryCallBacks CFDictionaryValueCallBacks;
CF_STANDIN_EXPORT extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
CF_STANDIN_EXPORT extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;
CF_STANDIN_EXPORT CFTypeID CFDictionaryGetTypeID(void);
CF_STANDIN_EXPORT CFMutableDictionaryRef CFDictionaryCreateMutable(
        CFAllocatorRef allocator, CFIndex capacity, const CFDictionaryKeyCallBacks* keyCallBacks,
        const CFDictionaryValueCallBacks* valueCallBacks);
// Replaces the value of an equal key, or adds the pair.
CF_STANDIN_EXPORT void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key,
                                            const void* value);
// The value of an equal key, not retained for the caller; NULL when there is none.
CF_STANDIN_EXPORT const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key);
CF_STANDIN_EXPORT CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary);

// A copy of the bytes; NULL when memory runs out.
CF_STANDIN_EXPORT CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length);
CF_STANDIN_EXPORT CFIndex CFDataGetLength(CFDataRef data);
// The bytes, valid while the data lives; NULL when there are none.
CF_STANDIN_EXPORT const UInt8* CFDataGetBytePtr(CFDataRef data);

// True when both objects are of one type and hold the same value: strings the
// same UTF-16 units, data the same bytes, numbers the same integer,
// dictionaries equal values under equal keys.
CF_STANDIN_EXPORT Boolean CFEqual(CFTypeRef first, CFTypeRef second);

// A string made once per distinct text and never freed, however often it is
// released, as the platform's compile-time strings are.
// The text must be UTF-8. CFSTR("...") is the way to write one.
CF_STANDIN_EXPORT CFStringRef CFStandInConstantString(const char* text);
#define CFSTR(text) CFStandInConstantString("" text "")

#ifdef __cplusplus
}
#endif
