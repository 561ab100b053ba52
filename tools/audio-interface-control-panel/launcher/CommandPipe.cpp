#include "tools/audio-interface-control-panel/launcher/CommandPipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/core/Log.h"
#include "base/core/PosixFiles.h"
#include "base/core/StringBuilder.h"
#include "base/core/System.h"
#include "tools/audio-interface-control-panel/launcher/PrivateEntry.h"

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

// Whether the entry at the path (not followed when a link) is a named pipe of
// the current user with another mode than the launcher's. Examined without
// opening it: opening it for reading lets a writer that waits at it in open
// through, and that writer keeps its descriptor whatever mode the pipe is
// given afterwards.
bool isOwnPipeWithAnotherMode(const std::string& path) {
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & 07777) != COMMAND_PIPE_MODE;
}

// A new pipe in place of the one at the path: a writer that waits at the old
// one goes on waiting there, where no reader ever comes.
bool replaceWithNewPipe(const std::string& path) {
    return ::unlink(path.c_str()) == 0 && ::mkfifo(path.c_str(), COMMAND_PIPE_MODE) == 0;
}

}  // namespace

std::string commandPipePath(const std::string& applicationSupportFolder) {
    return applicationSupportFolder + "/" + COMMAND_PIPE_NAME;
}

String makeCommandPipe(const std::string& applicationSupportFolder) {
    const std::string path = commandPipePath(applicationSupportFolder);
    const String native(path.c_str());
    if (::mkfifo(path.c_str(), COMMAND_PIPE_MODE) != 0) {
        if (errno != EEXIST) {
            return failed("Could not make the launcher pipe ", native, ": ");
        }
        if (isOwnPipeWithAnotherMode(path) && !replaceWithNewPipe(path)) {
            return failed("Could not replace the launcher pipe ", native, ": ");
        }
    }
    // What lies there may be anything an earlier run or someone else left:
    // a link is never followed, and only the user's own pipe is used. Opening
    // it without blocking does not wait for a writer.
    const FileDescriptor pipe(openNotFollowingLinks(path, O_RDONLY | O_NONBLOCK));
    const PrivateEntry entry = pipe.isValid()   ? makeOwnEntryPrivate(pipe.get(), S_IFIFO, COMMAND_PIPE_MODE)
                               : errno == ELOOP ? PrivateEntry::FOREIGN
                                                : PrivateEntry::UNEXAMINED;
    switch (entry) {
        case PrivateEntry::PRIVATE:
            return native;
        case PrivateEntry::FOREIGN:
            logError(StringBuilder("Not using the launcher pipe ") + native +
                     ": it is not a named pipe of the current user");
            return String();
        case PrivateEntry::UNEXAMINED:
            return failed("Could not examine the launcher pipe ", native, ": ");
        case PrivateEntry::NOT_MADE_PRIVATE:
            return failed("Could not make the launcher pipe ", native, " private: ");
    }
    return String();
}
