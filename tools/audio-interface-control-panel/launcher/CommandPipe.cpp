#include "tools/audio-interface-control-panel/launcher/CommandPipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/core/Log.h"
#include "base/core/StringBuilder.h"
#include "base/core/System.h"

using namespace base::core;

namespace {

constexpr const char* COMMAND_PIPE_NAME = "launcher-pipe";
constexpr mode_t COMMAND_PIPE_MODE = 0600;

// Logs the system's error with what failed on the pipe; Java is then told of
// no pipe. The error text is taken first: building the message may change it.
String failed(const char* what, const String& native, const char* after) {
    const String reason = getSystemError();
    logError(StringBuilder(what) + native + after + reason);
    return String();
}

}  // namespace

String makeCommandPipe(const std::string& applicationSupportFolder) {
    const std::string path = applicationSupportFolder + "/" + COMMAND_PIPE_NAME;
    const String native(path.c_str());
    if (::mkfifo(path.c_str(), COMMAND_PIPE_MODE) != 0 && errno != EEXIST) {
        return failed("Could not make the launcher pipe ", native, ": ");
    }
    // What lies there may be anything an earlier run or someone else left:
    // a link is never followed, and only the user's own pipe is used.
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0) {
        return failed("Could not examine the launcher pipe ", native, ": ");
    }
    if (!S_ISFIFO(status.st_mode) || status.st_uid != ::geteuid()) {
        logError(StringBuilder("Not using the launcher pipe ") + native +
                 ": it is not a named pipe of the current user");
        return String();
    }
    if ((status.st_mode & 07777) != COMMAND_PIPE_MODE &&
        ::fchmodat(AT_FDCWD, path.c_str(), COMMAND_PIPE_MODE, AT_SYMLINK_NOFOLLOW) != 0) {
        return failed("Could not make the launcher pipe ", native, " private: ");
    }
    return native;
}
