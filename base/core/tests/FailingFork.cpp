#include "base/core/tests/FailingFork.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

extern "C" {
pid_t __real_fork();
pid_t __wrap_fork();
}

namespace {

thread_local bool failNext = false;
// The process whose children fail to fork; 0 for none. A child inherits it
// and so knows it is a child; a program it executes does not.
pid_t parentOfFailingForks = 0;

}  // namespace

void failNextForkOnThisThread() {
    failNext = true;
}

ForksFailInChildren::ForksFailInChildren() {
    parentOfFailingForks = getpid();
}

ForksFailInChildren::~ForksFailInChildren() {
    parentOfFailingForks = 0;
}

pid_t __wrap_fork() {
    if (std::exchange(failNext, false) || (parentOfFailingForks != 0 && getpid() != parentOfFailingForks)) {
        errno = EAGAIN;
        return -1;
    }
    return __real_fork();
}
