#pragma once

#include <cstdint>

#include "base/core/InputStream.h"
#include "base/core/Object.h"
#include "base/core/String.h"
#include "base/core/StringBuilder.h"
#include "base/core/TextEncoding.h"

namespace base::core {

// The writing interface. Every typed write comes down to writeBytes, the one
// operation a concrete stream must supply; every call goes through the virtual
// table, so a stream that overrides one operation changes all built on it.
class OutputStream : public Object {
public:
    explicit OutputStream(const TextEncoding* encoding = nullptr, EndianMode mode = ENDIAN_BIG)
        : mTextEncoding(encoding != nullptr ? encoding : &gUTF8), mEndianMode(mode) {}

    virtual EndianMode getEndianMode() const { return mEndianMode; }
    virtual void writeByte(unsigned char byte) { writeBytes(&byte, 1); }
    virtual void writeBytes(const unsigned char* bytes, unsigned long n) = 0;
    virtual const TextEncoding* getTextEncoding() const { return mTextEncoding; }

    virtual void writeString(const String& text, const TextEncoding* encoding);
    virtual void writeString(const String& text) { writeString(text, getTextEncoding()); }
    virtual void writeString(const StringBuilder& text, const TextEncoding* encoding);
    virtual void writeString(const StringBuilder& text) { writeString(text, getTextEncoding()); }
    virtual void writeString(const char* utf8, const TextEncoding* encoding) {
        encoding->writeString(utf8, this);
    }
    virtual void writeString(const char* utf8) { writeString(utf8, getTextEncoding()); }
    virtual void writeChar(Char c, const TextEncoding* encoding) { encoding->writeChar(c, this); }
    virtual void writeChar(Char c) { writeChar(c, getTextEncoding()); }
    virtual void writeLine(const String& text, const TextEncoding* encoding);
    virtual void writeLine(const String& text) { writeLine(text, getTextEncoding()); }
    virtual void writeLine(const StringBuilder& text, const TextEncoding* encoding);
    virtual void writeLine(const StringBuilder& text) { writeLine(text, getTextEncoding()); }
    virtual void writeLine(const char* utf8, const TextEncoding* encoding);
    virtual void writeLine(const char* utf8) { writeLine(utf8, getTextEncoding()); }
    virtual void writeLine() { writeChar('\n', getTextEncoding()); }
    // ASCII with the length as header when every code point is below 128,
    // else big-endian UTF-16 units with the top bit of the header set.
    virtual void writeBinaryString(const String& text);
    virtual void writeBool(bool value) { writeByte(value ? 1 : 0); }

    virtual void writeInt16LE(short value);
    virtual void writeInt16BE(short value);
    virtual void writeInt16(short value, EndianMode mode);
    virtual void writeInt16Native(short value) { writeInt16LE(value); }
    virtual void writeInt16(short value) { writeInt16(value, getEndianMode()); }
    virtual void writeInt32LE(int value) { writeInt32Native(value); }
    virtual void writeInt32BE(int value) { writeInt32Native(static_cast<int>(__builtin_bswap32(value))); }
    virtual void writeInt32(int value, EndianMode mode);
    virtual void writeInt32Native(int value);
    virtual void writeInt32(int value) { writeInt32(value, getEndianMode()); }
    virtual void writeInt64Native(long long value);
    virtual void writeInt64BE(long long value) {
        writeInt64Native(static_cast<long long>(__builtin_bswap64(static_cast<uint64_t>(value))));
    }
    virtual void writeInt64LE(long long value) { writeInt64Native(value); }
    virtual void writeInt64(long long value, EndianMode mode);
    virtual void writeInt64(long long value) { writeInt64(value, getEndianMode()); }
    virtual void writeFloatNative(float value) { writeInt32Native(bitsOf(value)); }
    virtual void writeFloatBE(float value) { writeInt32BE(bitsOf(value)); }
    virtual void writeFloatLE(float value) { writeInt32LE(bitsOf(value)); }
    virtual void writeFloat(float value, EndianMode mode) { writeInt32(bitsOf(value), mode); }
    virtual void writeFloat(float value) { writeInt32(bitsOf(value)); }
    virtual void writeDoubleNative(double value) { writeInt64Native(bitsOf(value)); }
    virtual void writeDoubleBE(double value) { writeInt64BE(bitsOf(value)); }
    virtual void writeDoubleLE(double value) { writeInt64LE(bitsOf(value)); }
    virtual void writeDouble(double value, EndianMode mode) { writeInt64(bitsOf(value), mode); }
    virtual void writeDouble(double value) { writeInt64(bitsOf(value)); }

    virtual void flush() {}
    virtual void sync() {}
    virtual void close() {}

private:
    static int bitsOf(float value);
    static long long bitsOf(double value);

    const TextEncoding* mTextEncoding;
    EndianMode mEndianMode;
};

}  // namespace base::core
