#include <Foundation/NSPathUtilities.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The folder's path under the home folder; empty for a folder the stand-in does not know.
std::string userFolder(NSSearchPathDirectory directory) {
    switch (directory) {
        case NSLibraryDirectory:
            return "Library";
        case NSDocumentDirectory:
            return "Documents";
        case NSCachesDirectory:
            return "Library/Caches";
        case NSApplicationSupportDirectory:
            return "Library/Application Support";
        default:
            return std::string();
    }
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        return found->pw_dir;
    }
    return "/";
}

}  // namespace

ns::NSArray* NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                                 NSSearchPathDomainMask domains, bool expandTilde) {
    const std::string folder = userFolder(directory);
    if ((domains & NSUserDomainMask) == 0 || folder.empty()) {
        return ns::NSArray::array();
    }
    const std::string path = (expandTilde ? homeFolder() : std::string("~")) + "/" + folder;
    return ns::NSArray::arrayWithObjects({ns::NSString::stringWithUTF8String(path.c_str())});
}

ns::NSString* NSHomeDirectory() {
    return ns::NSString::stringWithUTF8String(homeFolder().c_str());
}

ns::NSString* NSTemporaryDirectory() {
    const char* variable = std::getenv("TMPDIR");
    std::string directory = variable != nullptr && variable[0] != '\0' ? variable : "/tmp/";
    if (directory.back() != '/') {
        directory += '/';
    }
    return ns::NSString::stringWithUTF8String(directory.c_str());
}
