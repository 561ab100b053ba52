#include <Foundation/NSFileManager.h>

#include <sys/stat.h>
#include <unistd.h>

namespace ns {

NSFileManager* NSFileManager::defaultManager() {
    static auto* manager = new NSFileManager();
    return manager;
}

bool NSFileManager::fileExistsAtPath(NSString* path) const {
    return fileExistsAtPath(path, nullptr);
}

bool NSFileManager::fileExistsAtPath(NSString* path, bool* isDirectory) const {
    struct stat status{};
    if (path == nullptr || stat(path->UTF8String(), &status) != 0) {
        return false;
    }
    if (isDirectory != nullptr) {
        *isDirectory = S_ISDIR(status.st_mode);
    }
    return true;
}

bool NSFileManager::isReadableFileAtPath(NSString* path) const {
    return path != nullptr && access(path->UTF8String(), R_OK) == 0;
}

}  // namespace ns
