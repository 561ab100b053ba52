#pragma once

#include <cstdint>
#include <memory>

#include "base/core/OutputStream.h"

namespace base::core {

// Gathers small writes into a buffer before they reach the target; writes of
// a buffer's size or more pass straight through without copying.
class BufferedOutputStream final : public OutputStream {
public:
    BufferedOutputStream(const SmartPtr<OutputStream>& target, uint32_t capacity);
    // Writes out what is still buffered and flushes the target; errors are
    // swallowed, as nothing can report them here.
    ~BufferedOutputStream() override;

    void writeBytes(const unsigned char* bytes, unsigned long n) override;
    void flush() override;
    void sync() override;
    void close() override;

    uint64_t getTotal() const { return mTotal; }

private:
    void writeOutBuffer();

    SmartPtr<OutputStream> mTarget;
    std::unique_ptr<unsigned char[]> mBuffer;
    uint32_t mFill = 0;
    uint32_t mCapacity;
    uint64_t mTotal = 0;
};

}  // namespace base::core
