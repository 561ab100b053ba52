#include "base/core/FileSystem.h"

#include "base/core/Exceptions.h"

namespace base::core {

namespace {

// One failure of a recursive deletion, on a line of its own.
void appendError(StringBuilder& errors, const char* what, const FilePath& path, const IOException& error) {
    if (!errors.isEmpty()) {
        errors.append('\n');
    }
    errors.append(what).append(path.getText()).append(": ").append(error.getMessage());
}

}  // namespace

std::vector<String> FileSystem::listChildren(const FilePath& path) const {
    std::vector<String> names;
    listChildren(path, names);
    return names;
}

void FileSystem::listChildPaths(const FilePath& path, std::vector<FilePath>& paths) const {
    for (const String& name : listChildren(path)) {
        paths.push_back(path.getSubPath(name));
    }
}

std::vector<FilePath> FileSystem::listChildPaths(const FilePath& path) const {
    std::vector<FilePath> paths;
    listChildPaths(path, paths);
    return paths;
}

void FileSystem::createDirectories(const FilePath& path) {
    if (path.isRoot() || isDirectory(path)) {
        return;
    }
    createDirectories(path.getParent());
    createDirectory(path);
}

void FileSystem::deleteDirectoryRecursively(const FilePath& path) {
    StringBuilder errors;
    if (!deleteDirectoryRecursively(path, errors)) {
        throw IOException(errors);
    }
}

void FileSystem::deleteDirectoryContentsRecursively(const FilePath& path) {
    StringBuilder errors;
    if (!deleteDirectoryContentsRecursively(path, errors)) {
        throw IOException(errors);
    }
}

bool FileSystem::deleteDirectoryRecursively(const FilePath& path, StringBuilder& errors) {
    if (!deleteDirectoryContentsRecursively(path, errors)) {
        return false;
    }
    try {
        removeDirectory(path);
    } catch (const IOException& error) {
        appendError(errors, "Could not delete directory ", path, error);
        return false;
    }
    return true;
}

bool FileSystem::deleteDirectoryContentsRecursively(const FilePath& path, StringBuilder& errors) {
    std::unique_ptr<OpenDirectory> directory;
    try {
        directory = openDirectoryForDeletion(path);
    } catch (const IOException& error) {
        appendError(errors, "Could not list contentns of ", path, error);
        return false;
    }
    return deleteEntries(*directory, path, errors);
}

bool FileSystem::deleteEntries(OpenDirectory& directory, const FilePath& path, StringBuilder& errors) {
    std::vector<OpenDirectory::Entry> entries;
    try {
        entries = directory.listEntries();
    } catch (const IOException& error) {
        appendError(errors, "Could not list contentns of ", path, error);
        return false;
    }
    bool succeeded = true;
    for (const OpenDirectory::Entry& entry : entries) {
        const FilePath child = path.getSubPath(entry.name);
        if (directory.isDirectory(entry)) {
            succeeded = deleteChildDirectory(directory, entry, child, errors) && succeeded;
            continue;
        }
        try {
            directory.deleteFile(entry, child);
        } catch (const IOException& error) {
            appendError(errors, "Could not delete file ", child, error);
            succeeded = false;
        }
    }
    return succeeded;
}

bool FileSystem::deleteChildDirectory(OpenDirectory& parent, const OpenDirectory::Entry& entry,
                                      const FilePath& path, StringBuilder& errors) {
    std::unique_ptr<OpenDirectory> directory;
    try {
        directory = parent.openDirectory(entry);
    } catch (const IOException& error) {
        appendError(errors, "Could not list contentns of ", path, error);
        return false;
    }
    if (!deleteEntries(*directory, path, errors)) {
        return false;
    }
    try {
        parent.removeDirectory(entry, path);
    } catch (const IOException& error) {
        appendError(errors, "Could not delete directory ", path, error);
        return false;
    }
    return true;
}

void FileSystem::copyFile(const FilePath& from, const FilePath& to) {
    if (!to.isRoot()) {
        createDirectories(to.getParent());
    }
    SmartPtr<InputStream> in = createInputStream(from, nullptr);
    if (isSameFile(from, to)) {
        throw IOException(StringBuilder("Cannot copy file ") + getNativeFilePath(from) +
                          " onto itself: " + getNativeFilePath(to) + " is the same file");
    }
    SmartPtr<OutputStream> out = createOutputStream(to, nullptr);
    unsigned char buffer[1024];
    while (const unsigned long count = in->readBytes(buffer, sizeof(buffer))) {
        out->writeBytes(buffer, count);
    }
    out->close();
    in->close();
}

void FileSystem::writeTextFile(const FilePath& path, const String& text, const TextEncoding* encoding) {
    SmartPtr<OutputStream> out = createOutputStream(path, encoding);
    out->writeString(text);
    out->close();
}

}  // namespace base::core
