#pragma once

#include <istream>

#include "base/core/InputStream.h"

namespace base::core {

// An input stream over a standard library input stream (for example cin).
class StdInputStream final : public AbstractInputStream {
public:
    StdInputStream(std::istream* stream, bool ownsStream, const TextEncoding* encoding = nullptr,
                   EndianMode mode = ENDIAN_BIG)
        : AbstractInputStream(encoding, mode), mStream(stream), mOwnsStream(ownsStream) {}
    ~StdInputStream() override;

    // What is available without waiting, else a blocking read; 0 at the end.
    unsigned long readBytes(unsigned char* bytes, unsigned long n) override;

private:
    std::istream* mStream;
    bool mOwnsStream;
};

}  // namespace base::core
