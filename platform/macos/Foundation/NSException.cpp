#include <Foundation/NSException.h>

namespace ns {

Exception::Exception(std::string name, std::string reason)
    : mName(std::move(name)), mReason(std::move(reason)), mWhat(mName + ": " + mReason) {}

const char* Exception::what() const noexcept {
    return mWhat.c_str();
}

}  // namespace ns
