#pragma once

#include "base/core/InputStream.h"
#include "base/core/String.h"

namespace base::core {

// Reads a local file through a POSIX descriptor, with position, length and
// seeking. Made closed; open() opens it. Used by one thread at a time.
class FileInputStream final : public AbstractInputStream {
public:
    // path is the native path (UTF-8 for the system); encoding null is UTF-8.
    FileInputStream(const String& path, const TextEncoding* encoding);
    ~FileInputStream() override;

    void open();

    // One read of up to n bytes: fewer at the end of the file, 0 after it. An
    // interrupted read is reported, not repeated.
    unsigned long readBytes(unsigned char* bytes, unsigned long n) override;
    // Skipping past the end is allowed.
    void skipBytes(unsigned long n) override;
    bool supportsPosition() const override { return true; }
    unsigned long getPosition() const override;
    bool supportsLength() const override { return true; }
    // The length; the position is kept.
    unsigned long getLength() const override;
    bool supportsSeek() const override { return true; }
    // Seeking past the end is allowed; reads there return 0.
    void seek(unsigned long position) override;
    // A failure to close is logged, not thrown.
    void close() override;

private:
    void checkOpen() const;
    // Moves the file offset; -1 on failure.
    long long reposition(long long offset, int whence) const;

    String mPath;
    int mDescriptor = -1;
};

}  // namespace base::core
