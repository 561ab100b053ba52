#pragma once

#include <cstdint>
#include <cstring>

#include "base/core/Exceptions.h"
#include "base/core/InputStream.h"

namespace base::core {

// An input stream over memory that the caller owns and keeps alive; render
// commands and engine memory are read through it. Every read checks what
// remains before it touches memory. An empty region may come as a null
// pointer, which memcpy must never see, not even for 0 bytes.
class MemoryInputStream final : public AbstractInputStream {
public:
    MemoryInputStream(const void* data, uint64_t length, EndianMode mode = ENDIAN_BIG,
                      const TextEncoding* encoding = nullptr)
        : AbstractInputStream(encoding, mode),
          mData(static_cast<const unsigned char*>(data)),
          mLength(length) {}

    unsigned long readBytes(unsigned char* bytes, unsigned long n) override {
        uint64_t count = n < remaining() ? n : remaining();
        if (count == 0) {
            return 0;
        }
        std::memcpy(bytes, mData + mPosition, count);
        mPosition += count;
        return count;
    }
    // A value cut short by the end of the data is consumed, then EOSException.
    void readReqBytes(unsigned char* bytes, unsigned long n) override {
        if (n > remaining()) {
            mPosition = mLength;
            throw EOSException();
        }
        if (n == 0) {
            return;
        }
        std::memcpy(bytes, mData + mPosition, n);
        mPosition += n;
    }
    unsigned char readByte() override {
        if (mPosition == mLength) {
            throw EOSException();
        }
        return mData[mPosition++];
    }
    void skipBytes(unsigned long n) override;
    bool supportsPosition() const override { return true; }
    unsigned long getPosition() const override { return mPosition; }
    bool supportsLength() const override { return true; }
    unsigned long getLength() const override { return mLength; }
    bool supportsSeek() const override { return true; }
    void seek(unsigned long position) override;

    uint64_t remaining() const { return mLength - mPosition; }

private:
    const unsigned char* mData;
    uint64_t mLength;
    uint64_t mPosition = 0;
};

}  // namespace base::core
