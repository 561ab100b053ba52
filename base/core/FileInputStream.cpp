#include "base/core/FileInputStream.h"

#include <fcntl.h>
#include <unistd.h>

#include "base/core/Exceptions.h"
#include "base/core/Log.h"
#include "base/core/PosixFiles.h"
#include "base/core/StringBuilder.h"

namespace base::core {

FileInputStream::FileInputStream(const String& path, const TextEncoding* encoding)
    : AbstractInputStream(encoding, ENDIAN_BIG), mPath(path) {}

FileInputStream::~FileInputStream() {
    close();
}

void FileInputStream::checkOpen() const {
    if (mDescriptor == -1) {
        throw IOException("File is not open");
    }
}

long long FileInputStream::reposition(long long offset, int whence) const {
    return ::lseek(mDescriptor, offset, whence);
}

void FileInputStream::open() {
    const std::string path = encodeNativePath(mPath);
    close();
    // Not inherited by the programs the process starts.
    const int descriptor = retryOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
    if (descriptor == -1) {
        throw systemError("Could not open file \"", mPath, "\":");
    }
    mDescriptor = descriptor;
}

unsigned long FileInputStream::readBytes(unsigned char* bytes, unsigned long n) {
    if (n == 0) {
        return 0;
    }
    checkOpen();
    const ssize_t count = ::read(mDescriptor, bytes, n);
    if (count < 0) {
        throw systemError("Could not read from file \"", mPath, "\":");
    }
    return static_cast<unsigned long>(count);
}

void FileInputStream::skipBytes(unsigned long n) {
    checkOpen();
    if (n > 0 && reposition(static_cast<long long>(n), SEEK_CUR) == -1) {
        throw systemError("Could not skip bytes \"", mPath, "\":");
    }
}

unsigned long FileInputStream::getPosition() const {
    checkOpen();
    const long long position = reposition(0, SEEK_CUR);
    if (position == -1) {
        throw systemError("Could not get current position in file \"", mPath, "\":");
    }
    return static_cast<unsigned long>(position);
}

unsigned long FileInputStream::getLength() const {
    const unsigned long position = getPosition();
    const long long length = reposition(0, SEEK_END);
    if (length == -1) {
        throw systemError("Could not seek to end of file \"", mPath, "\":");
    }
    if (reposition(static_cast<long long>(position), SEEK_SET) == -1) {
        throw systemError("Could not seek back to position in file \"", mPath, "\":");
    }
    return static_cast<unsigned long>(length);
}

void FileInputStream::seek(unsigned long position) {
    checkOpen();
    if (reposition(static_cast<long long>(position), SEEK_SET) == -1) {
        throw systemError("Could not seek to position in file \"", mPath, "\":");
    }
}

void FileInputStream::close() {
    if (mDescriptor == -1) {
        return;
    }
    const int descriptor = mDescriptor;
    mDescriptor = -1;
    // Not retried on EINTR: the descriptor is released even then.
    if (::close(descriptor) != 0) {
        const String reason = getSystemError();
        logError(StringBuilder("FileInputStream::close(): ").append(reason));
    }
}

}  // namespace base::core
