#include "base/core/BufferedOutputStream.h"

#include <cstring>

namespace base::core {

BufferedOutputStream::BufferedOutputStream(const SmartPtr<OutputStream>& target, uint32_t capacity)
    : OutputStream(target->getTextEncoding(), target->getEndianMode()),
      mTarget(target),
      mBuffer(new unsigned char[capacity]),
      mCapacity(capacity) {}

BufferedOutputStream::~BufferedOutputStream() {
    try {
        flush();
    } catch (...) {
    }
}

void BufferedOutputStream::writeOutBuffer() {
    const uint32_t fill = mFill;
    mFill = 0;
    mTarget->writeBytes(mBuffer.get(), fill);
}

void BufferedOutputStream::writeBytes(const unsigned char* bytes, unsigned long n) {
    mTotal += n;
    const uint32_t free = mCapacity - mFill;
    if (n < free) {
        std::memcpy(mBuffer.get() + mFill, bytes, n);
        mFill += static_cast<uint32_t>(n);
        return;
    }
    if (mFill > 0) {
        std::memcpy(mBuffer.get() + mFill, bytes, free);
        mFill = mCapacity;
        bytes += free;
        n -= free;
        writeOutBuffer();
    }
    if (n >= mCapacity) {
        mTarget->writeBytes(bytes, n);
    } else if (n > 0) {
        std::memcpy(mBuffer.get(), bytes, n);
        mFill = static_cast<uint32_t>(n);
    }
}

void BufferedOutputStream::flush() {
    if (mFill > 0) {
        writeOutBuffer();
    }
    mTarget->flush();
}

void BufferedOutputStream::sync() {
    flush();
    mTarget->sync();
}

void BufferedOutputStream::close() {
    if (mFill > 0) {
        writeOutBuffer();
    }
    mTarget->flush();
    mTarget->close();
}

}  // namespace base::core
