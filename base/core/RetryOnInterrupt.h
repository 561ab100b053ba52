#pragma once

#include <cerrno>

namespace base::core {

// Calls the system function again for as long as a signal interrupts it.
template <class SystemCall>
auto retryOnInterrupt(SystemCall call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

}  // namespace base::core
