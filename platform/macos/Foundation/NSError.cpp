#include <Foundation/NSError.h>

#include <cerrno>
#include <cstring>

#include "FileErrors.h"

namespace ns {

NSError::NSError(std::string domain, NSInteger code, NSString* localizedDescription)
    : mDomain(std::move(domain)),
      mCode(code),
      mDescription(Ref<NSString>::retain(localizedDescription != nullptr ? localizedDescription
                                                                         : NSString::string())) {}

NSError* NSError::errorWithDomain(const char* domain, NSInteger code, NSString* localizedDescription) {
    return autoreleased(new NSError(domain, code, localizedDescription));
}

namespace {

NSError* fileError(NSInteger code, int errorNumber) {
    return NSError::errorWithDomain(NSCocoaErrorDomain, code,
                                    NSString::stringWithUTF8String(std::strerror(errorNumber)));
}

}  // namespace

NSError* fileReadError(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return fileError(NSFileReadNoSuchFileError, errorNumber);
        case EACCES:
        case EPERM:
            return fileError(NSFileReadNoPermissionError, errorNumber);
        default:
            return fileError(NSFileReadUnknownError, errorNumber);
    }
}

NSError* fileWriteError(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return fileError(NSFileNoSuchFileError, errorNumber);
        case EEXIST:
            return fileError(NSFileWriteFileExistsError, errorNumber);
        case EACCES:
        case EPERM:
            return fileError(NSFileWriteNoPermissionError, errorNumber);
        default:
            return fileError(NSFileWriteUnknownError, errorNumber);
    }
}

}  // namespace ns
