#pragma once

#include <string>

#include "Foundation/NSObjCRuntime.h"
#include "Foundation/NSObject.h"
#include "Foundation/NSString.h"
#include "Foundation/Ref.h"

namespace ns {

// What a call that failed tells its caller through its error argument: the
// domain of the failure, its code there and a text for people. Our own
// stand-in: the text is given when the error is made, not looked up.
class NS_STANDIN_EXPORT NSError : public NSObject {
public:
    // A new error, borrowed.
    static NSError* errorWithDomain(const char* domain, NSInteger code, NSString* localizedDescription);

    const std::string& domain() const { return mDomain; }
    NSInteger code() const { return mCode; }
    NSString* localizedDescription() const { return mDescription.get(); }

private:
    NSError(std::string domain, NSInteger code, NSString* localizedDescription);

    const std::string mDomain;
    const NSInteger mCode;
    const Ref<NSString> mDescription;
};

}  // namespace ns

// The domain of Foundation's own errors, and the codes the stand-ins give.
inline constexpr const char* NSCocoaErrorDomain = "NSCocoaErrorDomain";
enum : NSInteger {
    NSFileNoSuchFileError = 4,
    NSFileReadUnknownError = 256,
    NSFileReadNoPermissionError = 257,
    NSFileReadNoSuchFileError = 260,
    NSFileWriteUnknownError = 512,
    NSFileWriteNoPermissionError = 513,
    NSFileWriteFileExistsError = 516,
    NSPropertyListReadCorruptError = 3840,
};
