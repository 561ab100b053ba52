#include "tools/audio-interface-control-panel/launcher/JavaTemporaryDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "base/core/Exceptions.h"
#include "base/core/FileSystem.h"
#include "base/core/Log.h"
#include "base/core/PosixFiles.h"
#include "base/core/RetryOnInterrupt.h"
#include "base/core/StringBuilder.h"
#include "tools/audio-interface-control-panel/launcher/LaunchArguments.h"
#include "tools/audio-interface-control-panel/launcher/PrivateEntry.h"

using namespace base::core;

namespace {

enum class Claim { CREATED, EXISTING };

IOException notTheUsersDirectory(const String& native) {
    return IOException(StringBuilder("Not a directory of the current user: ") + native);
}

// The folder itself, never what a link in its place leads to.
int openDirectoryNotFollowingLinks(const std::string& bytes) {
    return openNotFollowingLinks(bytes, O_RDONLY | O_DIRECTORY);
}

// The folder's descriptor, the folder made first when it is missing; -1 with
// errno set when it cannot be opened.
int openOrMakeDirectory(const FilePath& path, const std::string& bytes, const String& native, Claim& claim) {
    const int descriptor = openDirectoryNotFollowingLinks(bytes);
    if (descriptor != -1 || errno != ENOENT) {
        return descriptor;
    }
    fs->createDirectories(path.getParent());
    if (retryOnInterrupt([&] { return ::mkdir(bytes.c_str(), 0700); }) != 0) {
        throw systemError("Could not create directory ", native, ": ");
    }
    claim = Claim::CREATED;
    return openDirectoryNotFollowingLinks(bytes);
}

// Makes the folder the user's own, or finds that it is, and leaves it open to
// the user alone (mode 0700), also when an earlier run left it open to others:
// Java's temporary files are there. The mode is checked and set through the
// folder's own descriptor, so that nothing put in its place meanwhile is
// touched. Throws IOException when it is something else: a link, a file,
// another user's folder.
Claim claimPrivateDirectory(const FilePath& path) {
    const String native = LocalFileSystem::filePathToNative(path);
    const std::string bytes = encodeNativePath(native);
    Claim claim = Claim::EXISTING;
    const FileDescriptor folder(openOrMakeDirectory(path, bytes, native, claim));
    if (!folder.isValid()) {
        if (errno == ELOOP || errno == ENOTDIR) {
            throw notTheUsersDirectory(native);
        }
        throw systemError("Could not examine ", native, ": ");
    }
    switch (makeOwnEntryPrivate(folder.get(), S_IFDIR, 0700)) {
        case PrivateEntry::PRIVATE:
            return claim;
        case PrivateEntry::FOREIGN:
            throw notTheUsersDirectory(native);
        case PrivateEntry::UNEXAMINED:
            throw systemError("Could not examine ", native, ": ");
        case PrivateEntry::NOT_MADE_PRIVATE:
            throw systemError("Could not make ", native, " private: ");
    }
    return claim;
}

}  // namespace

String temporaryDirectoryName(const String& userName, const String& testBotId) {
    StringBuilder name;
    name + "harlix-" + userName;
    if (!testBotId.isEmpty()) {
        name + "-" + testBotId;
    }
    return name;
}

String setupTempDir(const String& systemTemporaryDirectory, const String& userName, const String& testBotId) {
    StringBuilder nativeText;
    nativeText + systemTemporaryDirectory + temporaryDirectoryName(userName, testBotId);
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
