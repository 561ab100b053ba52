#include <Foundation/NSException.h>
#include <Foundation/NSString.h>
#include <standin/CFText.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "Autoreleasing.h"
#include "PathExtension.h"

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

NSString* NSString::stringByAppendingString(const NSString* other) const {
    return stringWithUTF8String((mUtf8 + other->mUtf8).c_str());
}

NSString* NSString::stringByAppendingPathExtension(const NSString* extension) const {
    return stringWithUTF8String(
            (mUtf8.substr(0, PathExtension::endWithoutTrailingSlashes(mUtf8)) + "." + extension->mUtf8)
                    .c_str());
}

NSString* NSString::pathExtension() const {
    const std::size_t dot = PathExtension::separator(mUtf8);
    if (dot == std::string::npos) {
        return string();
    }
    return stringWithUTF8String(
            mUtf8.substr(dot + 1, PathExtension::endWithoutTrailingSlashes(mUtf8) - dot - 1).c_str());
}

namespace {

// The home directory of the user the path names ("" for the current one);
// empty when there is no such user.
std::string homeDirectoryOf(const std::string& user) {
    if (user.empty()) {
        if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
            return home;
        }
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (user.empty()) {
        getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
    } else {
        getpwnam_r(user.c_str(), &entry, buffer.data(), buffer.size(), &found);
    }
    return found != nullptr && found->pw_dir != nullptr ? found->pw_dir : "";
}

}  // namespace

NSString* NSString::stringByExpandingTildeInPath() const {
    if (mUtf8.empty() || mUtf8[0] != '~') {
        return autoreleased(retained(const_cast<NSString*>(this)));
    }
    const std::size_t slash = mUtf8.find('/');
    const std::string user = mUtf8.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    const std::string home = homeDirectoryOf(user);
    if (home.empty()) {
        return autoreleased(retained(const_cast<NSString*>(this)));
    }
    return stringWithUTF8String((home + (slash == std::string::npos ? "" : mUtf8.substr(slash))).c_str());
}

bool NSString::hasSuffix(const NSString* suffix) const {
    return mUtf8.ends_with(suffix->mUtf8);
}

bool NSString::containsString(const NSString* other) const {
    return mUtf8.find(other->mUtf8) != std::string::npos;
}

NSString* NSString::description() const {
    return const_cast<NSString*>(this);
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
