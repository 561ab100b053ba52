#pragma once

#include <cstdint>
#include <string>

#include "base/core/OutputStream.h"

namespace base::core {

// Writes into a region the caller owns; a write that does not fit entirely
// stores nothing and throws IOException.
class MemoryOutputStream final : public OutputStream {
public:
    MemoryOutputStream(void* data, uint64_t capacity, const TextEncoding* encoding = nullptr,
                       EndianMode mode = ENDIAN_BIG)
        : OutputStream(encoding, mode), mData(static_cast<unsigned char*>(data)), mCapacity(capacity) {}

    void writeByte(unsigned char byte) override;
    void writeBytes(const unsigned char* bytes, unsigned long n) override;

    uint64_t getPosition() const { return mPosition; }

private:
    unsigned char* mData;
    uint64_t mCapacity;
    uint64_t mPosition = 0;
};

// Appends every write to a caller's standard string.
class StdStringOutputStream final : public OutputStream {
public:
    explicit StdStringOutputStream(std::string* target, const TextEncoding* encoding = nullptr,
                                   EndianMode mode = ENDIAN_BIG)
        : OutputStream(encoding, mode), mTarget(target) {}

    void writeBytes(const unsigned char* bytes, unsigned long n) override {
        mTarget->append(reinterpret_cast<const char*>(bytes), n);
    }

private:
    std::string* mTarget;
};

}  // namespace base::core
