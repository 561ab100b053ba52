#include "tools/audio-interface-control-panel/launcher/PrivateEntry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/core/RetryOnInterrupt.h"

int openNotFollowingLinks(const std::string& path, int flags) {
    return base::core::retryOnInterrupt([&] { return ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC); });
}

PrivateEntry makeOwnEntryPrivate(int descriptor, mode_t kind, mode_t mode) {
    struct stat status;
    if (::fstat(descriptor, &status) != 0) {
        return PrivateEntry::UNEXAMINED;
    }
    if ((status.st_mode & S_IFMT) != kind || status.st_uid != ::geteuid()) {
        return PrivateEntry::FOREIGN;
    }
    if ((status.st_mode & 07777) != mode && ::fchmod(descriptor, mode) != 0) {
        return PrivateEntry::NOT_MADE_PRIVATE;
    }
    return PrivateEntry::PRIVATE;
}
