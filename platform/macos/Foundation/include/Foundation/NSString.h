#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <string>

#include "Foundation/NSObject.h"
#include "Foundation/NSRange.h"

typedef uint16_t unichar;

namespace ns {

// An immutable string of UTF-16 units, bridged to a CFString as on the
// platform.
class NS_STANDIN_EXPORT NSString : public NSObject {
public:
    // The empty string, borrowed.
    static NSString* string();
    // A new string, borrowed; nil when the text is NULL or not UTF-8.
    static NSString* stringWithUTF8String(const char* text);
    static NSString* stringWithCharacters(const unichar* characters, NSUInteger length);
    // The string that the CFString is, borrowed.
    static NSString* stringWithCFString(CFStringRef string);

    // In UTF-16 units.
    NSUInteger length() const;
    // Raises NSRangeException for an index past the end.
    unichar characterAtIndex(NSUInteger index) const;
    // Raises NSRangeException for a range that does not lie in the string.
    void getCharacters(unichar* buffer, NSRange range) const;
    // The text as UTF-8, valid while the string lives; a lone surrogate
    // becomes U+FFFD.
    const char* UTF8String() const;
    // Borrowed, as the platform's bridge is: valid while the string lives.
    CFStringRef cfString() const { return mString; }

    // New strings, borrowed.
    NSString* stringByAppendingString(const NSString* other) const;
    // The path with "." and the extension added to its last component
    // (trailing "/" removed): "/tmp/" with "wav" gives "/tmp.wav".
    NSString* stringByAppendingPathExtension(const NSString* extension) const;
    // The extension of the path's last component without its "."; empty when
    // it has none. A name that only starts with "." (".profile") has none.
    NSString* pathExtension() const;
    // "~" and "~/..." in the home directory (HOME, else the user's entry),
    // "~name/..." in that user's; any other path, or an unknown user, as it is.
    NSString* stringByExpandingTildeInPath() const;

    bool hasSuffix(const NSString* suffix) const;
    bool containsString(const NSString* other) const;
    bool isEqualToString(const NSString* other) const;
    NSString* description() const override;
    bool isEqual(const NSObject* object) const override;
    std::size_t hash() const override;

private:
    explicit NSString(CFStringRef string);
    ~NSString() override;
    static NSString* adoptingCFString(CFStringRef string);

    CFStringRef mString;
    std::string mUtf8;
    std::size_t mHash;

    friend NSString* NSStandInConstantString(const char* text);
};

// A string made once per distinct text and kept for the life of the process,
// as the platform's literals are. The text must be UTF-8. NSSTR("...") is the
// way to write one, the stand-in's @"...".
NS_STANDIN_EXPORT NSString* NSStandInConstantString(const char* text);

}  // namespace ns

#define NSSTR(text) ns::NSStandInConstantString("" text "")
