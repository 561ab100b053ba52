#pragma once

#include <exception>
#include <string>

#include "Foundation/NSObjCRuntime.h"

namespace ns {

// An NSException: raised by throwing it, with the platform's name for the kind
// of failure and a reason for people. JavaNativeFoundation's wrapper of JNI
// functions turns one into a Java exception.
class NS_STANDIN_EXPORT Exception : public std::exception {
public:
    Exception(std::string name, std::string reason);

    const std::string& name() const { return mName; }
    const std::string& reason() const { return mReason; }
    // "name: reason"
    const char* what() const noexcept override;

private:
    std::string mName;
    std::string mReason;
    std::string mWhat;
};

}  // namespace ns

// The names of the exceptions that the stand-ins raise.
inline constexpr const char* NSRangeException = "NSRangeException";
inline constexpr const char* NSInvalidArgumentException = "NSInvalidArgumentException";
inline constexpr const char* NSInternalInconsistencyException = "NSInternalInconsistencyException";
