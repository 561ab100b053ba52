#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/core/FilePath.h"
#include "base/core/InputStream.h"
#include "base/core/NoDestructor.h"
#include "base/core/Object.h"
#include "base/core/OutputStream.h"
#include "base/core/String.h"
#include "base/core/StringBuilder.h"
#include "base/core/TextEncoding.h"

namespace base::core {

// A file system addressed with FilePath values. Subclasses supply the
// primitive operations; recursive creation and deletion, listing with full
// paths, copying and writing text files are built here on top of them.
// Failures are IOExceptions; exists, isFile and isDirectory answer false
// instead.
class FileSystem : public Object {
public:
    virtual std::vector<String> listChildren(const FilePath& path) const;
    // Appends the names of the entries except "." and "..", in the order the
    // directory gives them, without clearing names.
    virtual void listChildren(const FilePath& path, std::vector<String>& names) const = 0;
    virtual void listChildPaths(const FilePath& path, std::vector<FilePath>& paths) const;
    virtual std::vector<FilePath> listChildPaths(const FilePath& path) const;
    // exists, isFile and isDirectory follow symbolic links.
    virtual bool exists(const FilePath& path) const = 0;
    virtual bool isFile(const FilePath& path) const = 0;
    virtual void deleteFile(const FilePath& path) const = 0;
    virtual uint64_t getFileLength(const FilePath& path) const = 0;
    virtual bool isDirectory(const FilePath& path) const = 0;
    // A directory that exists already is no error.
    virtual void createDirectory(const FilePath& path) = 0;
    // Creates the missing directories from the top down.
    virtual void createDirectories(const FilePath& path);
    // The directory must be empty.
    virtual void removeDirectory(const FilePath& path) = 0;
    // Delete everything below path, and path itself with the first. They go
    // on after a failure and throw one IOException listing every failure,
    // one per line. Symbolic links are removed, never followed; path itself
    // must not be one.
    virtual void deleteDirectoryRecursively(const FilePath& path);
    virtual void deleteDirectoryContentsRecursively(const FilePath& path);
    // Replaces the contents of to (creating its missing directories) with
    // those of from. Copying a file onto itself, under whatever name, is
    // refused: opening the target empties it.
    virtual void copyFile(const FilePath& from, const FilePath& to);
    virtual String getNativeFilePath(const FilePath& path) const = 0;
    virtual SmartPtr<InputStream> createInputStream(const FilePath& path, const TextEncoding* encoding) = 0;
    // Creates the missing directories; the file is created or emptied.
    virtual SmartPtr<OutputStream> createOutputStream(const FilePath& path, const TextEncoding* encoding) = 0;
    // The text in the encoding (UTF-8 when null), without byte-order mark or line end.
    virtual void writeTextFile(const FilePath& path, const String& text, const TextEncoding* encoding);

    // The recursive deletions that append their failures to errors, each on
    // a line of its own, instead of throwing; false when there was one.
    bool deleteDirectoryRecursively(const FilePath& path, StringBuilder& errors);
    bool deleteDirectoryContentsRecursively(const FilePath& path, StringBuilder& errors);

protected:
    // A directory held open while a recursive deletion empties it. Its entries
    // are examined, entered and removed relative to it, never by path, so that
    // replacing a directory on the way with a link between the check and the
    // descent cannot lead the deletion out of the tree.
    class OpenDirectory {
    public:
        struct Entry {
            std::string nativeName;  // as the file system holds it, for the calls
            String name;             // decoded, for the paths in messages
        };

        virtual ~OpenDirectory() = default;
        // The entries except "." and "..", in the directory's order; once.
        virtual std::vector<Entry> listEntries() = 0;
        // True for a directory itself, false for a link to one.
        virtual bool isDirectory(const Entry& entry) = 0;
        // IOException when the entry is no longer a directory itself.
        virtual std::unique_ptr<OpenDirectory> openDirectory(const Entry& entry) = 0;
        // path names the entry in the message of a failure.
        virtual void deleteFile(const Entry& entry, const FilePath& path) = 0;
        virtual void removeDirectory(const Entry& entry, const FilePath& path) = 0;
    };

    // IOException when path is not a directory itself.
    virtual std::unique_ptr<OpenDirectory> openDirectoryForDeletion(const FilePath& path) const = 0;
    // Whether both paths lead to one file.
    virtual bool isSameFile(const FilePath& first, const FilePath& second) const = 0;

private:
    static bool deleteEntries(OpenDirectory& directory, const FilePath& path, StringBuilder& errors);
    static bool deleteChildDirectory(OpenDirectory& parent, const OpenDirectory::Entry& entry,
                                     const FilePath& path, StringBuilder& errors);
};

// The file system of the local machine, over the POSIX calls. It holds no
// state, so any thread may use it at any time.
class LocalFileSystem : public FileSystem {
public:
    // "/" followed by the path text.
    static String filePathToNative(const FilePath& path);
    // Resolves ".", ".." (which stays at the root) and repeated separators; a
    // relative native path is taken from the current working directory.
    static FilePath filePathFromNative(const String& native);
    static String getCurrentNativePath();
    // The value of HOME, or the empty string.
    static String getUserHomeNativePath();
    // HOME as a path; the working directory when HOME is not set.
    static FilePath getUserHomePath();

    using FileSystem::listChildren;
    void listChildren(const FilePath& path, std::vector<String>& names) const override;
    bool exists(const FilePath& path) const override;
    bool isFile(const FilePath& path) const override;
    void deleteFile(const FilePath& path) const override;
    uint64_t getFileLength(const FilePath& path) const override;
    bool isDirectory(const FilePath& path) const override;
    // Mode 0776 before the umask.
    void createDirectory(const FilePath& path) override;
    void removeDirectory(const FilePath& path) override;
    String getNativeFilePath(const FilePath& path) const override;
    SmartPtr<InputStream> createInputStream(const FilePath& path, const TextEncoding* encoding) override;
    // Buffered by 4096 bytes.
    SmartPtr<OutputStream> createOutputStream(const FilePath& path, const TextEncoding* encoding) override;

protected:
    std::unique_ptr<OpenDirectory> openDirectoryForDeletion(const FilePath& path) const override;
    bool isSameFile(const FilePath& first, const FilePath& second) const override;

private:
    class PosixDirectory;
};

// The file system of the process. Made before any code runs and never
// destroyed, so it serves while the library loads and while other threads
// still run at exit.
extern NoDestructor<LocalFileSystem> fs;

}  // namespace base::core
