#pragma once

#include <ostream>

#include "base/core/Mutex.h"
#include "base/core/OutputStream.h"

namespace base::core {

// An output stream over a standard library stream (cout, cerr or another).
// Writes, lines and flushes are serialised, so a line is never split.
class StdOutputStream final : public OutputStream {
public:
    // With checkErrors, a write after which the stream is no longer good throws
    // IOException; the process's standard output and error do not check.
    StdOutputStream(std::ostream* stream, bool ownsStream, bool checkErrors,
                    const TextEncoding* encoding = nullptr, EndianMode mode = ENDIAN_BIG)
        : OutputStream(encoding, mode), mStream(stream), mOwnsStream(ownsStream), mCheckErrors(checkErrors) {}
    ~StdOutputStream() override;

    void writeBytes(const unsigned char* bytes, unsigned long n) override;
    void writeLine(const String& text, const TextEncoding* encoding) override;
    void writeLine(const char* utf8, const TextEncoding* encoding) override;
    using OutputStream::writeLine;
    void flush() override;

private:
    std::ostream* mStream;
    bool mOwnsStream;
    bool mCheckErrors;
    RecursiveMutex mLock;
};

}  // namespace base::core
