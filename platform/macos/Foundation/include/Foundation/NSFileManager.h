#pragma once

#include "Foundation/NSObject.h"
#include "Foundation/NSString.h"

namespace ns {

// The file system, through POSIX calls.
class NS_STANDIN_EXPORT NSFileManager : public NSObject {
public:
    // Lives as long as the process.
    static NSFileManager* defaultManager();

    // Links are followed: a link to nothing does not exist.
    bool fileExistsAtPath(NSString* path) const;
    // isDirectory, when given, tells whether what exists is a directory.
    bool fileExistsAtPath(NSString* path, bool* isDirectory) const;
    // Whether the calling process may read it.
    bool isReadableFileAtPath(NSString* path) const;

private:
    NSFileManager() = default;
};

}  // namespace ns
