#pragma once

#include "base/core/Object.h"
#include "base/core/OutputStream.h"
#include "base/core/String.h"

namespace base::core {

// Writes a local file through a POSIX descriptor. It keeps no buffer: every
// write is with the system when it returns. Used by one thread at a time.
class FileOutputStream final : public OutputStream {
public:
    // Opens path (created with mode 0644 before the umask; appended to, or
    // emptied first) and returns the stream itself when bufferSize is 0, else
    // a BufferedOutputStream of bufferSize bytes over it.
    static SmartPtr<OutputStream> create(const String& path, bool append, const TextEncoding* encoding,
                                         unsigned long bufferSize);

    // path is the native path (UTF-8 for the system); encoding null is UTF-8.
    FileOutputStream(const String& path, const TextEncoding* encoding);
    // Closes the file; a failure to close is swallowed, as nothing can report it here.
    ~FileOutputStream() override;

    void open(bool append);

    void writeByte(unsigned char byte) override;
    // Writes all n bytes, going on after partial writes.
    void writeBytes(const unsigned char* bytes, unsigned long n) override;
    void flush() override;
    // Waits until the file's data is on the storage device.
    void sync() override;
    // A second close does nothing.
    void close() override;

private:
    void checkOpen() const;

    String mPath;
    int mDescriptor = -1;
};

}  // namespace base::core
