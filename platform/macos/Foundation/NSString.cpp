#include <Foundation/NSException.h>
#include <Foundation/NSString.h>
#include <standin/CFText.h>

#include <map>
#include <mutex>
#include <vector>

#include "Autoreleasing.h"

namespace ns {

namespace {

std::vector<unichar> unitsOf(CFStringRef string) {
    std::vector<unichar> units(static_cast<std::size_t>(CFStringGetLength(string)));
    CFStringGetCharacters(string, CFRangeMake(0, static_cast<CFIndex>(units.size())), units.data());
    return units;
}

// FNV-1a over the units.
std::size_t hashOf(const std::vector<unichar>& units) {
    std::size_t hash = 14695981039346656037ull;
    for (unichar unit : units) {
        hash = (hash ^ unit) * 1099511628211ull;
    }
    return hash;
}

}  // namespace

NSString::NSString(CFStringRef string)
    : mString(string), mUtf8(standin::cf::utf8Of(string)), mHash(hashOf(unitsOf(string))) {}

NSString::~NSString() {
    CFRelease(mString);
}

NSString* NSString::adoptingCFString(CFStringRef string) {
    return string == nullptr ? nullptr : autoreleased(new NSString(string));
}

NSString* NSString::string() {
    return NSSTR("");
}

NSString* NSString::stringWithUTF8String(const char* text) {
    if (text == nullptr) {
        return nullptr;
    }
    return adoptingCFString(CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8));
}

NSString* NSString::stringWithCharacters(const unichar* characters, NSUInteger length) {
    return adoptingCFString(
            CFStringCreateWithCharacters(kCFAllocatorDefault, characters, static_cast<CFIndex>(length)));
}

NSString* NSString::stringWithCFString(CFStringRef string) {
    return adoptingCFString(static_cast<CFStringRef>(CFRetain(string)));
}

NSUInteger NSString::length() const {
    return static_cast<NSUInteger>(CFStringGetLength(mString));
}

unichar NSString::characterAtIndex(NSUInteger index) const {
    if (index >= length()) {
        throw Exception(NSRangeException, "index " + std::to_string(index) +
                                                  " beyond bounds of a string of length " +
                                                  std::to_string(length()));
    }
    return CFStringGetCharacterAtIndex(mString, static_cast<CFIndex>(index));
}

void NSString::getCharacters(unichar* buffer, NSRange range) const {
    if (range.location > length() || range.length > length() - range.location) {
        throw Exception(NSRangeException,
                        "range {" + std::to_string(range.location) + ", " + std::to_string(range.length) +
                                "} beyond bounds of a string of length " + std::to_string(length()));
    }
    CFStringGetCharacters(
            mString, CFRangeMake(static_cast<CFIndex>(range.location), static_cast<CFIndex>(range.length)),
            buffer);
}

const char* NSString::UTF8String() const {
    return mUtf8.c_str();
}

bool NSString::isEqualToString(const NSString* other) const {
    return other != nullptr && (other == this || CFEqual(mString, other->mString));
}

bool NSString::isEqual(const NSObject* object) const {
    return isEqualToString(dynamic_cast<const NSString*>(object));
}

std::size_t NSString::hash() const {
    return mHash;
}

NSString* NSStandInConstantString(const char* text) {
    struct ConstantStrings {
        std::mutex lock;
        std::map<std::string, NSString*, std::less<>> byText;
    };
    // Constant strings live as long as the process, so their table does too.
    static auto* strings = new ConstantStrings();

    std::lock_guard<std::mutex> hold(strings->lock);
    auto found = strings->byText.find(text);
    if (found != strings->byText.end()) {
        return found->second;
    }
    // The table's reference is never given up; the string is not counted
    // among the live objects. CFSTR checks the text.
    auto* string = new NSString(static_cast<CFStringRef>(CFRetain(CFStandInConstantString(text))));
    standin::foundation::objectFreed();
    strings->byText.emplace(text, string);
    return string;
}

}  // namespace ns
