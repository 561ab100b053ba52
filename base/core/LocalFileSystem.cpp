#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/core/Exceptions.h"
#include "base/core/FileInputStream.h"
#include "base/core/FileOutputStream.h"
#include "base/core/FileSystem.h"
#include "base/core/PosixFiles.h"
#include "base/core/System.h"

namespace base::core {

constinit NoDestructor<LocalFileSystem> fs;

namespace {

// The reference the file system holds on itself from load on, so that the
// release of the last reference anyone else took never deletes it.
struct FileSystemReference {
    FileSystemReference() { fs->incrementRefCount(); }
} fileSystemReference;

constexpr const char* LISTING_FAILED = "listFiles failed, opendir returned nullptr";

// Directories are opened so that the programs the process starts do not
// inherit them.
constexpr int DIRECTORY_FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// A path's native text, for messages, and its bytes, for the system calls.
struct NativePath {
    explicit NativePath(const FilePath& path)
        : text(LocalFileSystem::filePathToNative(path)), bytes(encodeNativePath(text)) {}
    const char* get() const { return bytes.c_str(); }

    String text;
    std::string bytes;
};

// stat, following links; false when there is no entry there, or the path
// cannot name one.
bool statFollowingLinks(const FilePath& path, struct stat& status) {
    const String native = LocalFileSystem::filePathToNative(path);
    if (containsNul(native)) {
        return false;
    }
    const std::string bytes = native.getStdString();
    return retryOnInterrupt([&] { return ::stat(bytes.c_str(), &status); }) == 0;
}

}  // namespace

// A directory being deleted, read and changed through its descriptor only.
class LocalFileSystem::PosixDirectory final : public OpenDirectory {
public:
    // The entry name of parent (a descriptor, or AT_FDCWD for a path),
    // provided that it is a directory itself: a link, even to a directory,
    // is refused rather than followed.
    static std::unique_ptr<OpenDirectory> open(int parent, const char* name) {
        FileDescriptor descriptor(
                retryOnInterrupt([&] { return ::openat(parent, name, DIRECTORY_FLAGS | O_NOFOLLOW); }));
        auto directory = std::make_unique<PosixDirectory>(std::move(descriptor));
        if (!directory->mReader.isOpen()) {
            throw IOException(LISTING_FAILED);
        }
        return directory;
    }

    explicit PosixDirectory(FileDescriptor descriptor) : mReader(std::move(descriptor)) {}

    std::vector<Entry> listEntries() override {
        std::vector<Entry> entries;
        while (const char* name = mReader.nextName()) {
            entries.push_back({name, String(name)});
        }
        return entries;
    }

    bool isDirectory(const Entry& entry) override {
        struct stat status;
        return retryOnInterrupt([&] {
                   return ::fstatat(mReader.descriptor(), entry.nativeName.c_str(), &status,
                                    AT_SYMLINK_NOFOLLOW);
               }) == 0 &&
               S_ISDIR(status.st_mode);
    }

    std::unique_ptr<OpenDirectory> openDirectory(const Entry& entry) override {
        return open(mReader.descriptor(), entry.nativeName.c_str());
    }

    void deleteFile(const Entry& entry, const FilePath& path) override {
        const String native = filePathToNative(path);
        if (unlinkEntry(entry, 0) == -1) {
            throw systemError("Could not delete file ", native, ": ");
        }
    }

    void removeDirectory(const Entry& entry, const FilePath& path) override {
        const String native = filePathToNative(path);
        if (unlinkEntry(entry, AT_REMOVEDIR) == -1) {
            throw systemError("Could not delete directory ", native, ": ");
        }
    }

private:
    int unlinkEntry(const Entry& entry, int flags) {
        return retryOnInterrupt(
                [&] { return ::unlinkat(mReader.descriptor(), entry.nativeName.c_str(), flags); });
    }

    DirectoryReader mReader;
};

String LocalFileSystem::filePathToNative(const FilePath& path) {
    return StringBuilder("/").append(path.getText());
}

FilePath LocalFileSystem::filePathFromNative(const String& native) {
    const bool absolute = native.charAt(0) == '/';
    FilePath path = absolute ? FilePath() : filePathFromNative(getCurrentNativePath());
    std::vector<String> pieces;
    native.separate(pieces, '/', absolute ? 1 : 0);
    for (const String& piece : pieces) {
        if (piece.isEmpty() || piece.compareTo(".") == 0) {
            continue;
        }
        if (piece.compareTo("..") == 0) {
            path.setToParent();
        } else {
            path.appendPath(piece);
        }
    }
    return path;
}

String LocalFileSystem::getCurrentNativePath() {
    char buffer[4096];
    if (::getcwd(buffer, sizeof(buffer)) == nullptr) {
        throw systemError("Could not determine current working directory: ");
    }
    return String(buffer);
}

String LocalFileSystem::getUserHomeNativePath() {
    return getEnvVar("HOME");
}

FilePath LocalFileSystem::getUserHomePath() {
    return filePathFromNative(getUserHomeNativePath());
}

void LocalFileSystem::listChildren(const FilePath& path, std::vector<String>& names) const {
    const NativePath native(path);
    DirectoryReader reader(
            FileDescriptor(retryOnInterrupt([&] { return ::open(native.get(), DIRECTORY_FLAGS); })));
    if (!reader.isOpen()) {
        throw IOException(LISTING_FAILED);
    }
    while (const char* name = reader.nextName()) {
        names.push_back(String(name));
    }
}

bool LocalFileSystem::exists(const FilePath& path) const {
    struct stat status;
    return statFollowingLinks(path, status);
}

bool LocalFileSystem::isFile(const FilePath& path) const {
    struct stat status;
    return statFollowingLinks(path, status) && S_ISREG(status.st_mode);
}

bool LocalFileSystem::isDirectory(const FilePath& path) const {
    struct stat status;
    return statFollowingLinks(path, status) && S_ISDIR(status.st_mode);
}

void LocalFileSystem::deleteFile(const FilePath& path) const {
    const NativePath native(path);
    if (retryOnInterrupt([&] { return ::unlink(native.get()); }) == -1) {
        throw systemError("Could not delete file ", native.text, ": ");
    }
}

uint64_t LocalFileSystem::getFileLength(const FilePath& path) const {
    const NativePath native(path);
    struct stat status;
    if (retryOnInterrupt([&] { return ::stat(native.get(), &status); }) == -1) {
        throw systemError("Could not determine size of file ", native.text, ": ");
    }
    return static_cast<uint64_t>(status.st_size);
}

void LocalFileSystem::createDirectory(const FilePath& path) {
    const NativePath native(path);
    if (retryOnInterrupt([&] { return ::mkdir(native.get(), 0776); }) == 0) {
        return;
    }
    const bool entryExists = errno == EEXIST;
    const IOException failure = systemError("Could not create directory ", native.text, ": ");
    if (!entryExists || !isDirectory(path)) {
        throw failure;
    }
}

void LocalFileSystem::removeDirectory(const FilePath& path) {
    const NativePath native(path);
    if (retryOnInterrupt([&] { return ::rmdir(native.get()); }) == -1) {
        throw systemError("Could not delete directory ", native.text, ": ");
    }
}

String LocalFileSystem::getNativeFilePath(const FilePath& path) const {
    return filePathToNative(path);
}

SmartPtr<InputStream> LocalFileSystem::createInputStream(const FilePath& path, const TextEncoding* encoding) {
    if (path.isRoot()) {
        throw IOException("Cannot create input stream for file system root");
    }
    SmartPtr<FileInputStream> stream = new FileInputStream(filePathToNative(path), encoding);
    stream->open();
    return stream;
}

SmartPtr<OutputStream> LocalFileSystem::createOutputStream(const FilePath& path,
                                                           const TextEncoding* encoding) {
    if (path.isRoot()) {
        throw IOException("Cannot create output stream for file system root");
    }
    createDirectories(path.getParent());
    return FileOutputStream::create(filePathToNative(path), false, encoding, 4096);
}

std::unique_ptr<FileSystem::OpenDirectory> LocalFileSystem::openDirectoryForDeletion(
        const FilePath& path) const {
    const NativePath native(path);
    return PosixDirectory::open(AT_FDCWD, native.get());
}

bool LocalFileSystem::isSameFile(const FilePath& first, const FilePath& second) const {
    struct stat firstStatus;
    struct stat secondStatus;
    return statFollowingLinks(first, firstStatus) && statFollowingLinks(second, secondStatus) &&
           firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
}

}  // namespace base::core
