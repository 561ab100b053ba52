#include "tools/audio-interface-control-panel/launcher/JavaTemporaryDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "base/core/Exceptions.h"
#include "base/core/FileSystem.h"
#include "base/core/Log.h"
#include "base/core/PosixFiles.h"
#include "base/core/RetryOnInterrupt.h"
#include "base/core/StringBuilder.h"
#include "tools/audio-interface-control-panel/launcher/LaunchArguments.h"

using namespace base::core;

namespace {

enum class Claim { CREATED, EXISTING };

// Makes the folder the user's own, or finds that it is. Throws IOException
// when it is something else: a link, a file, another user's folder.
Claim claimPrivateDirectory(const FilePath& path) {
    const String native = LocalFileSystem::filePathToNative(path);
    const std::string bytes = encodeNativePath(native);
    struct stat status;
    if (retryOnInterrupt([&] { return ::lstat(bytes.c_str(), &status); }) == 0) {
        if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) {
            throw IOException(StringBuilder("Not a directory of the current user: ") + native);
        }
        return Claim::EXISTING;
    }
    if (errno != ENOENT) {
        throw systemError("Could not examine ", native, ": ");
    }
    fs->createDirectories(path.getParent());
    if (retryOnInterrupt([&] { return ::mkdir(bytes.c_str(), 0700); }) != 0) {
        throw systemError("Could not create directory ", native, ": ");
    }
    return Claim::CREATED;
}

}  // namespace

String setupTempDir(const String& systemTemporaryDirectory, const String& userName, const String& testBotId) {
    StringBuilder nativeText;
    nativeText + systemTemporaryDirectory + "harlix-" + userName;
    if (!testBotId.isEmpty()) {
        nativeText + "-" + testBotId;
    }
    const String native = nativeText;
    FilePath path;
    try {
        path = LocalFileSystem::filePathFromNative(native);
        if (!isPlainName(userName) || !isPlainName(testBotId)) {
            throw IOException("The user name and the test bot id must be plain names");
        }
        if (claimPrivateDirectory(path) == Claim::CREATED) {
            return native;
        }
    } catch (const IOException& e) {
        logError(StringBuilder("Error creating temporary directory path: ") + path.getText() + " :" +
                 e.getMessage());
        logError(StringBuilder("Cannot use custom temporary directory path ") + path.getText() +
                 " using Java default temporary directory instead");
        return String();
    }
    try {
        fs->deleteDirectoryContentsRecursively(path);
    } catch (const IOException& e) {
        logError(StringBuilder("Error deleting temporary directory path: ") + path.getText() + " :" +
                 e.getMessage());
    }
    return native;
}
