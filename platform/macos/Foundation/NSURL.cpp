#include <Foundation/NSURL.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include "PathExtension.h"

namespace ns {

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

bool isOneOf(unsigned char c, const char* set) {
    return c != 0 && std::strchr(set, c) != nullptr;
}

bool isUnreserved(unsigned char c) {
    return std::isalnum(c) != 0 || isOneOf(c, "-._~");
}

bool isSubDelimiterOrPathSign(unsigned char c) {
    return isOneOf(c, "!$&'()*+,;=:@/");
}

bool isUrlCharacter(unsigned char c) {
    return isUnreserved(c) || isSubDelimiterOrPathSign(c) || isOneOf(c, "?#[]%");
}

int hexValue(unsigned char c) {
    if (std::isdigit(c) != 0) {
        return c - '0';
    }
    c = static_cast<unsigned char>(std::toupper(c));
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// Every byte that a path may not hold as it is becomes %XX.
std::string percentEncodedPath(const std::string& path) {
    std::string encoded;
    for (unsigned char c : path) {
        if (isUnreserved(c) || isSubDelimiterOrPathSign(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += HEX_DIGITS[c >> 4];
            encoded += HEX_DIGITS[c & 0xF];
        }
    }
    return encoded;
}

// Nothing when an escape is not % and two hexadecimal digits.
std::optional<std::string> percentDecoded(const std::string& text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = hexValue(static_cast<unsigned char>(text[i + 1]));
        const int low = hexValue(static_cast<unsigned char>(text[i + 2]));
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

// The length of the scheme and its ":" at the start of the text; 0 for none.
std::size_t schemeLength(const std::string& text) {
    if (text.empty() || std::isalpha(static_cast<unsigned char>(text[0])) == 0) {
        return 0;
    }
    std::size_t i = 1;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) != 0 ||
                               isOneOf(static_cast<unsigned char>(text[i]), "+-."))) {
        ++i;
    }
    return i < text.size() && text[i] == ':' ? i + 1 : 0;
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Where the path lies in a URL's text: after the scheme and the authority,
// before a query or fragment.
std::pair<std::size_t, std::size_t> pathBounds(const std::string& whole) {
    const std::size_t afterScheme = schemeLength(whole);
    std::size_t pathStart = afterScheme;
    if (whole.compare(afterScheme, 2, "//") == 0) {
        pathStart = std::min(whole.find_first_of("/?#", afterScheme + 2), whole.size());
    }
    return {pathStart, std::min(whole.find_first_of("?#", pathStart), whole.size())};
}

std::string currentDirectory() {
    std::string directory(4096, '\0');
    while (getcwd(directory.data(), directory.size()) == nullptr && errno == ERANGE) {
        directory.resize(directory.size() * 2);
    }
    directory.resize(std::strlen(directory.c_str()));
    return directory;
}

}  // namespace

NSURL::NSURL(std::string text, std::string scheme, std::string encodedPath)
    : mText(std::move(text)), mScheme(std::move(scheme)), mEncodedPath(std::move(encodedPath)) {}

NSURL* NSURL::fileURLWithPath(NSString* path) {
    std::string absolute = path->UTF8String();
    if (absolute.empty() || absolute[0] != '/') {
        absolute = currentDirectory() + "/" + absolute;
    }
    std::string encoded = percentEncodedPath(absolute);
    return autoreleased(new NSURL("file://" + encoded, "file", encoded));
}

NSURL* NSURL::URLWithString(NSString* text) {
    if (text == nullptr) {
        return nullptr;
    }
    const std::string whole = text->UTF8String();
    for (unsigned char c : whole) {
        if (!isUrlCharacter(c)) {
            return nullptr;
        }
    }
    if (!percentDecoded(whole)) {
        return nullptr;
    }
    const std::size_t afterScheme = schemeLength(whole);
    std::string scheme = afterScheme == 0 ? std::string() : lowerCase(whole.substr(0, afterScheme - 1));
    const auto [pathStart, pathEnd] = pathBounds(whole);
    return autoreleased(new NSURL(whole, std::move(scheme), whole.substr(pathStart, pathEnd - pathStart)));
}

NSString* NSURL::absoluteString() const {
    return NSString::stringWithUTF8String(mText.c_str());
}

NSString* NSURL::scheme() const {
    return mScheme.empty() ? nullptr : NSString::stringWithUTF8String(mScheme.c_str());
}

bool NSURL::isFileURL() const {
    return mScheme == "file";
}

NSString* NSURL::path() const {
    std::optional<std::string> decoded = percentDecoded(mEncodedPath);
    if (!decoded) {
        return nullptr;
    }
    if (decoded->size() > 1 && decoded->back() == '/') {
        decoded->pop_back();
    }
    return NSString::stringWithUTF8String(decoded->c_str());
}

NSURL* NSURL::URLByAppendingPathComponent(NSString* component) const {
    const auto [pathStart, pathEnd] = pathBounds(mText);
    std::string encoded = mEncodedPath;
    if (encoded.empty() || encoded.back() != '/') {
        encoded += '/';
    }
    encoded += percentEncodedPath(component->UTF8String());
    return autoreleased(
            new NSURL(mText.substr(0, pathStart) + encoded + mText.substr(pathEnd), mScheme, encoded));
}

NSString* NSURL::pathExtension() const {
    const std::size_t dot = PathExtension::separator(mEncodedPath);
    if (dot == std::string::npos) {
        return NSString::string();
    }
    const std::size_t end = PathExtension::endWithoutTrailingSlashes(mEncodedPath);
    // An extension whose bytes are not UTF-8 reads as none, as a path that is not does.
    std::optional<std::string> extension = percentDecoded(mEncodedPath.substr(dot + 1, end - dot - 1));
    NSString* text = extension ? NSString::stringWithUTF8String(extension->c_str()) : nullptr;
    return text != nullptr ? text : NSString::string();
}

NSURL* NSURL::URLByDeletingPathExtension() const {
    const std::size_t dot = PathExtension::separator(mEncodedPath);
    if (dot == std::string::npos) {
        return autoreleased(retained(const_cast<NSURL*>(this)));
    }
    const std::string encoded = mEncodedPath.substr(0, dot) +
                                mEncodedPath.substr(PathExtension::endWithoutTrailingSlashes(mEncodedPath));
    const auto [pathStart, pathEnd] = pathBounds(mText);
    return autoreleased(
            new NSURL(mText.substr(0, pathStart) + encoded + mText.substr(pathEnd), mScheme, encoded));
}

bool NSURL::isEqual(const NSObject* object) const {
    const auto* other = dynamic_cast<const NSURL*>(object);
    return other != nullptr && other->mText == mText;
}

std::size_t NSURL::hash() const {
    return std::hash<std::string>()(mText);
}

}  // namespace ns
