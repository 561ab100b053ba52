#pragma once

#include <dirent.h>

#include <string>
#include <utility>

#include "base/core/Exceptions.h"
#include "base/core/RetryOnInterrupt.h"
#include "base/core/String.h"
#include "base/core/StringBuilder.h"
#include "base/core/System.h"

// What the file streams and the local file system share over the POSIX calls.

namespace base::core {

// An IOException whose message is the parts followed by the text of the current errno. The text is taken
// first, as building the message allocates and may change errno.
template <class... Parts>
IOException systemError(const Parts&... parts) {
    const String reason = getSystemError();
    StringBuilder message;
    (message.append(parts), ...);
    message.append(reason);
    return IOException(message);
}

bool containsNul(const String& path);

// The UTF-8 bytes of a native path for a system call. A NUL would end the path early there and so name
// another file: such a path is refused with an IOException.
std::string encodeNativePath(const String& path);

// Owns one open file descriptor and closes it when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor = -1) : mDescriptor(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : mDescriptor(std::exchange(other.mDescriptor, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    bool isValid() const { return mDescriptor != -1; }
    int get() const { return mDescriptor; }
    int release() { return std::exchange(mDescriptor, -1); }

private:
    int mDescriptor;
};

// Reads the entry names of an open directory; owns the directory stream.
class DirectoryReader {
public:
    // Takes over the descriptor when the stream can be made on it.
    explicit DirectoryReader(FileDescriptor directory);
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;
    ~DirectoryReader();

    bool isOpen() const { return mDirectory != nullptr; }
    // The directory's descriptor, for calls relative to it.
    int descriptor() const { return dirfd(mDirectory); }
    // The next name other than "." and "..", or nullptr after the last one.
    const char* nextName();

private:
    DIR* mDirectory;
};

}  // namespace base::core
