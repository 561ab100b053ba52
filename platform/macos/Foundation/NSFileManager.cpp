#include <Foundation/NSFileManager.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "FileErrors.h"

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

NSArray* NSFileManager::URLsForDirectory(NSSearchPathDirectory directory,
                                         NSSearchPathDomainMask domains) const {
    NSMutableArray* urls = NSMutableArray::array();
    for (NSObject* path : *NSSearchPathForDirectoriesInDomains(directory, domains, true)) {
        urls->addObject(NSURL::fileURLWithPath(static_cast<NSString*>(path)));
    }
    return urls;
}

bool NSFileManager::createDirectoryAtURL(NSURL* url, bool withIntermediateDirectories,
                                         NSError** error) const {
    const auto failed = [error](int errorNumber) {
        if (error != nullptr) {
            *error = fileWriteError(errorNumber);
        }
        return false;
    };
    NSString* path = url != nullptr && url->isFileURL() ? url->path() : nullptr;
    if (path == nullptr) {
        return failed(EINVAL);
    }
    const std::string whole = path->UTF8String();
    std::size_t end = withIntermediateDirectories ? whole.find('/', 1) : std::string::npos;
    for (;; end = whole.find('/', end + 1)) {
        const std::string folder = whole.substr(0, end);
        if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
            return failed(errno);
        }
        if (end == std::string::npos) {
            break;
        }
    }
    bool isDirectory = false;
    if (!fileExistsAtPath(path, &isDirectory)) {
        return failed(errno);
    }
    return isDirectory || failed(EEXIST);
}

}  // namespace ns
