#include "base/core/PosixFiles.h"

#include <unistd.h>

#include <cstring>

namespace base::core {

bool containsNul(const String& path) {
    for (Char c : path) {
        if (c == 0) {
            return true;
        }
    }
    return false;
}

std::string encodeNativePath(const String& path) {
    if (containsNul(path)) {
        StringBuilder message("File path contains a NUL character: \"");
        for (Char c : path) {
            if (c == 0) {
                message.append("\\0");
            } else {
                message.append(c);
            }
        }
        throw IOException(message.append('"'));
    }
    return path.getStdString();
}

// Not retried on EINTR: Linux releases the descriptor even then, and a retry
// could close one that another thread has just been given.
FileDescriptor::~FileDescriptor() {
    if (mDescriptor != -1) {
        ::close(mDescriptor);
    }
}

DirectoryReader::DirectoryReader(FileDescriptor directory) : mDirectory(fdopendir(directory.get())) {
    if (mDirectory != nullptr) {
        directory.release();
    }
}

DirectoryReader::~DirectoryReader() {
    if (mDirectory != nullptr) {
        closedir(mDirectory);
    }
}

const char* DirectoryReader::nextName() {
    while (const dirent* entry = readdir(mDirectory)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            return entry->d_name;
        }
    }
    return nullptr;
}

}  // namespace base::core
