#pragma once

#include "Foundation/NSArray.h"
#include "Foundation/NSError.h"
#include "Foundation/NSObject.h"
#include "Foundation/NSPathUtilities.h"
#include "Foundation/NSString.h"
#include "Foundation/NSURL.h"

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

    // The folder's file URLs in the domains (NSSearchPathForDirectoriesInDomains), borrowed.
    NSArray* URLsForDirectory(NSSearchPathDirectory directory, NSSearchPathDomainMask domains) const;
    // Makes the folder (mode 0777 before the file-creation mask), with its
    // missing parents when asked; true when it exists as a folder afterwards,
    // a folder that was there already included. Otherwise false, and error,
    // when given, tells why (the system's text).
    bool createDirectoryAtURL(NSURL* url, bool withIntermediateDirectories, NSError** error) const;

private:
    NSFileManager() = default;
};

}  // namespace ns
