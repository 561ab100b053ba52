#include <Foundation/NSProcessInfo.h>
#include <Foundation/NSString.h>
#include <standin/FoundationControl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

namespace ns {

namespace {

constexpr NSOperatingSystemVersion DEFAULT_VERSION = {14, 0, 0};

// "major.minor[.patch]"; the default for anything else.
NSOperatingSystemVersion versionFromEnvironment() {
    const char* text = std::getenv("HARLIX_MACOS_VERSION");
    long major = 0;
    long minor = 0;
    long patch = 0;
    char end = 0;
    if (text == nullptr) {
        return DEFAULT_VERSION;
    }
    const int fields = std::sscanf(text, "%ld.%ld.%ld%c", &major, &minor, &patch, &end);
    if (fields != 2 && fields != 3) {
        std::fprintf(stderr, "Foundation stand-in: HARLIX_MACOS_VERSION \"%s\" is not major.minor[.patch]\n",
                     text);
        return DEFAULT_VERSION;
    }
    return {major, minor, fields == 3 ? patch : 0};
}

struct PlayedVersion {
    std::atomic<NSInteger> major;
    std::atomic<NSInteger> minor;
    std::atomic<NSInteger> patch;
};

PlayedVersion& playedVersion() {
    static auto* version = [] {
        const NSOperatingSystemVersion initial = versionFromEnvironment();
        return new PlayedVersion{initial.majorVersion, initial.minorVersion, initial.patchVersion};
    }();
    return *version;
}

}  // namespace

NSProcessInfo* NSProcessInfo::processInfo() {
    static auto* info = new NSProcessInfo();
    return info;
}

NSArray* NSProcessInfo::arguments() const {
    std::ifstream commandLine("/proc/self/cmdline", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(commandLine)), std::istreambuf_iterator<char>());
    NSMutableArray* arguments = NSMutableArray::array();
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\0', start);
        const std::string argument = text.substr(start, end - start);
        NSString* string = NSString::stringWithUTF8String(argument.c_str());
        arguments->addObject(string != nullptr ? string : NSString::string());
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return arguments;
}

NSOperatingSystemVersion NSProcessInfo::operatingSystemVersion() const {
    const PlayedVersion& version = playedVersion();
    return {version.major.load(), version.minor.load(), version.patch.load()};
}

bool NSProcessInfo::isOperatingSystemAtLeastVersion(NSOperatingSystemVersion wanted) const {
    const NSOperatingSystemVersion running = operatingSystemVersion();
    return std::tie(running.majorVersion, running.minorVersion, running.patchVersion) >=
           std::tie(wanted.majorVersion, wanted.minorVersion, wanted.patchVersion);
}

}  // namespace ns

namespace standin::foundation {

void setOperatingSystemVersion(ns::NSOperatingSystemVersion version) {
    ns::PlayedVersion& played = ns::playedVersion();
    played.major = version.majorVersion;
    played.minor = version.minorVersion;
    played.patch = version.patchVersion;
}

}  // namespace standin::foundation
