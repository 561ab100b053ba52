#pragma once

#include "Foundation/NSArray.h"
#include "Foundation/NSObjCRuntime.h"
#include "Foundation/NSObject.h"

namespace ns {

struct NSOperatingSystemVersion {
    NSInteger majorVersion;
    NSInteger minorVersion;
    NSInteger patchVersion;
};

// The running process. The operating system it reports is the macOS version
// the stand-in plays: 14.0.0 unless HARLIX_MACOS_VERSION ("10.14" or
// "10.14.6") names another when the process starts, or a test sets one
// (standin/FoundationControl.h).
class NS_STANDIN_EXPORT NSProcessInfo : public NSObject {
public:
    // Lives as long as the process.
    static NSProcessInfo* processInfo();

    // The process's command line as the system holds it, the program path
    // first; borrowed.
    NSArray* arguments() const;
    NSOperatingSystemVersion operatingSystemVersion() const;
    bool isOperatingSystemAtLeastVersion(NSOperatingSystemVersion version) const;

private:
    NSProcessInfo() = default;
};

}  // namespace ns
