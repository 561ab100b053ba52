#pragma once

#include "base/core/Mutex.h"
#include "base/core/OutputStream.h"

namespace base::core {

// Serialises every call on its target under one recursive lock, and can flush
// the target after each line. Each call is atomic; a sequence of calls is not.
class ThreadSafeOutputStream final : public OutputStream {
public:
    ThreadSafeOutputStream(const SmartPtr<OutputStream>& target, bool flushAfterLine)
        : OutputStream(target->getTextEncoding(), target->getEndianMode()),
          mTarget(target),
          mFlushAfterLine(flushAfterLine) {}

    EndianMode getEndianMode() const override { return mTarget->getEndianMode(); }
    const TextEncoding* getTextEncoding() const override { return mTarget->getTextEncoding(); }
    void writeByte(unsigned char byte) override;
    void writeBytes(const unsigned char* bytes, unsigned long n) override;
    void writeString(const String& text, const TextEncoding* encoding) override;
    void writeString(const String& text) override;
    void writeString(const StringBuilder& text, const TextEncoding* encoding) override;
    void writeString(const StringBuilder& text) override;
    void writeString(const char* utf8, const TextEncoding* encoding) override;
    void writeString(const char* utf8) override;
    void writeChar(Char c, const TextEncoding* encoding) override;
    void writeChar(Char c) override;
    void writeLine(const String& text, const TextEncoding* encoding) override;
    void writeLine(const String& text) override;
    void writeLine(const StringBuilder& text, const TextEncoding* encoding) override;
    void writeLine(const StringBuilder& text) override;
    void writeLine(const char* utf8, const TextEncoding* encoding) override;
    void writeLine(const char* utf8) override;
    void writeLine() override;
    void writeBinaryString(const String& text) override;
    void writeBool(bool value) override;
    void writeInt32LE(int value) override;
    void writeInt32BE(int value) override;
    void writeInt32(int value, EndianMode mode) override;
    void writeInt32Native(int value) override;
    void writeInt32(int value) override;
    void writeInt64Native(long long value) override;
    void writeInt64BE(long long value) override;
    void writeInt64LE(long long value) override;
    void writeInt64(long long value, EndianMode mode) override;
    void writeInt64(long long value) override;
    void writeFloat(float value) override;
    void flush() override;
    void close() override;

private:
    // Runs call on the target under the lock; with lineEnds, flushes the
    // target afterwards when flushing after lines.
    template <class Call>
    void forward(Call&& call, bool lineEnds = false);

    SmartPtr<OutputStream> mTarget;
    bool mFlushAfterLine;
    RecursiveMutex mLock;
};

}  // namespace base::core
