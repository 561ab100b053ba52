#include "base/core/FileOutputStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "base/core/BufferedOutputStream.h"
#include "base/core/Exceptions.h"
#include "base/core/PosixFiles.h"

namespace base::core {

SmartPtr<OutputStream> FileOutputStream::create(const String& path, bool append, const TextEncoding* encoding,
                                                unsigned long bufferSize) {
    SmartPtr<FileOutputStream> file = new FileOutputStream(path, encoding);
    file->open(append);
    if (bufferSize == 0) {
        return file;
    }
    const auto capacity = static_cast<uint32_t>(std::min<unsigned long>(bufferSize, UINT32_MAX));
    return new BufferedOutputStream(file, capacity);
}

FileOutputStream::FileOutputStream(const String& path, const TextEncoding* encoding)
    : OutputStream(encoding, ENDIAN_BIG), mPath(path) {}

FileOutputStream::~FileOutputStream() {
    try {
        close();
    } catch (const IOException&) {
    }
}

void FileOutputStream::checkOpen() const {
    if (mDescriptor == -1) {
        throw IOException("File output is no longer open");
    }
}

void FileOutputStream::open(bool append) {
    const std::string path = encodeNativePath(mPath);
    close();
    // Not inherited by the programs the process starts.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    const int descriptor = retryOnInterrupt([&] { return ::open(path.c_str(), flags, 0644); });
    if (descriptor == -1) {
        throw systemError("Could not open file \"", mPath, "\" for writing: ");
    }
    mDescriptor = descriptor;
}

void FileOutputStream::writeByte(unsigned char byte) {
    writeBytes(&byte, 1);
}

void FileOutputStream::writeBytes(const unsigned char* bytes, unsigned long n) {
    checkOpen();
    unsigned long total = 0;
    while (total < n) {
        const ssize_t written =
                retryOnInterrupt([&] { return ::write(mDescriptor, bytes + total, n - total); });
        if (written >= 0) {
            total += static_cast<unsigned long>(written);
        } else if (errno != EAGAIN) {
            throw systemError("Error writing to file \"", mPath, "\": ");
        }
    }
}

void FileOutputStream::flush() {
    checkOpen();
}

void FileOutputStream::sync() {
    checkOpen();
    if (retryOnInterrupt([&] { return ::fsync(mDescriptor); }) == -1) {
        throw systemError("Error flushing file output: ");
    }
}

void FileOutputStream::close() {
    if (mDescriptor == -1) {
        return;
    }
    const int descriptor = mDescriptor;
    mDescriptor = -1;
    // Not retried on EINTR: the descriptor is released even then.
    if (::close(descriptor) != 0) {
        throw systemError("Error closing file: ");
    }
}

}  // namespace base::core
