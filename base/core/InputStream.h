#pragma once

#include <cstdint>
#include <vector>

#include "base/core/Object.h"
#include "base/core/String.h"
#include "base/core/TextEncoding.h"

namespace base::core {

// Byte order of typed reads and writes; big endian is every stream's default.
enum EndianMode : uint8_t {
    ENDIAN_BIG = 0,
    ENDIAN_LITTLE = 1,
};

// The reading interface: bytes, typed values in a chosen byte order, bools,
// text, lines, binary strings and arrays of doubles.
class InputStream : public RefCountable {
public:
    virtual EndianMode getEndianMode() const = 0;
    virtual unsigned char readByte() = 0;
    // Up to n bytes; 0 only at the end of the data.
    virtual unsigned long readBytes(unsigned char* bytes, unsigned long n) = 0;
    // Exactly n bytes, or EOSException.
    virtual void readReqBytes(unsigned char* bytes, unsigned long n) = 0;
    virtual void skipBytes(unsigned long n) = 0;
    // 0 for every stream of the library; what remains is told by the length and the position.
    virtual unsigned long numBytesAvailable() const = 0;
    virtual bool supportsPosition() const = 0;
    virtual unsigned long getPosition() const = 0;
    virtual bool supportsLength() const = 0;
    virtual unsigned long getLength() const = 0;
    virtual bool supportsSeek() const = 0;
    virtual void seek(unsigned long position) = 0;
    virtual void close() = 0;
    virtual const TextEncoding* getTextEncoding() const = 0;
    virtual DecodedChars decodeChars(const TextEncoding* encoding) = 0;
    virtual DecodedChars decodeChars() = 0;
    virtual String readStringUptoChar(const TextEncoding* encoding, Char stop, int maxChars) = 0;
    virtual String readStringUptoChar(Char stop, int maxChars) = 0;
    virtual String readString(const TextEncoding* encoding, int maxChars) = 0;
    virtual String readString(int maxChars) = 0;
    // The text up to LF, without it (a CR before it stays); at the end, what was read.
    virtual String readLine(const TextEncoding* encoding) = 0;
    virtual String readLine() = 0;
    virtual String readBinaryString() = 0;
    virtual bool readBool() = 0;

    virtual short readInt16BE() = 0;
    virtual short readInt16LE() = 0;
    virtual short readInt16Native() = 0;
    virtual short readInt16() = 0;
    virtual short readInt16(EndianMode mode) = 0;
    virtual int readInt32BE() = 0;
    virtual int readInt32LE() = 0;
    virtual int readInt32Native() = 0;
    virtual int readInt32() = 0;
    virtual int readInt32(EndianMode mode) = 0;
    virtual long long readInt64BE() = 0;
    virtual long long readInt64LE() = 0;
    virtual long long readInt64Native() = 0;
    virtual long long readInt64() = 0;
    virtual long long readInt64(EndianMode mode) = 0;
    virtual float readFloatBE() = 0;
    virtual float readFloatLE() = 0;
    virtual float readFloatNative() = 0;
    virtual float readFloat() = 0;
    virtual float readFloat(EndianMode mode) = 0;
    virtual double readDoubleBE() = 0;
    virtual double readDoubleLE() = 0;
    virtual double readDoubleNative() = 0;
    virtual double readDouble() = 0;
    virtual double readDouble(EndianMode mode) = 0;

    // A 32-bit count, then that many doubles, all in the stream's byte order.
    void readDoubleArray(std::vector<double>& values);
};

// Everything on top of readBytes, which each concrete stream supplies.
class AbstractInputStream : public InputStream {
public:
    explicit AbstractInputStream(const TextEncoding* encoding = nullptr, EndianMode mode = ENDIAN_BIG)
        : mTextEncoding(encoding != nullptr ? encoding : &gUTF8), mEndianMode(mode) {}

    EndianMode getEndianMode() const override { return mEndianMode; }
    unsigned char readByte() override;
    void readReqBytes(unsigned char* bytes, unsigned long n) override;
    void skipBytes(unsigned long n) override;
    unsigned long numBytesAvailable() const override { return 0; }
    bool supportsPosition() const override { return false; }
    unsigned long getPosition() const override;
    bool supportsLength() const override { return false; }
    unsigned long getLength() const override;
    bool supportsSeek() const override { return false; }
    void seek(unsigned long position) override;
    void close() override {}
    const TextEncoding* getTextEncoding() const override { return mTextEncoding; }
    DecodedChars decodeChars(const TextEncoding* encoding) override { return encoding->decodeChars(this); }
    DecodedChars decodeChars() override { return mTextEncoding->decodeChars(this); }
    String readStringUptoChar(const TextEncoding* encoding, Char stop, int maxChars) override {
        return encoding->readStringUptoChar(this, stop, maxChars);
    }
    String readStringUptoChar(Char stop, int maxChars) override {
        return mTextEncoding->readStringUptoChar(this, stop, maxChars);
    }
    String readString(const TextEncoding* encoding, int maxChars) override {
        return encoding->readString(this, maxChars);
    }
    String readString(int maxChars) override { return mTextEncoding->readString(this, maxChars); }
    String readLine(const TextEncoding* encoding) override { return readStringUptoChar(encoding, '\n', -1); }
    String readLine() override { return readLine(mTextEncoding); }
    String readBinaryString() override;
    bool readBool() override;

    short readInt16BE() override { return static_cast<short>(readUnsigned(2, false)); }
    short readInt16LE() override { return static_cast<short>(readUnsigned(2, true)); }
    short readInt16Native() override { return readInt16LE(); }
    short readInt16() override { return readInt16(mEndianMode); }
    short readInt16(EndianMode mode) override {
        return static_cast<short>(readUnsigned(2, mode != ENDIAN_BIG));
    }
    int readInt32BE() override { return static_cast<int>(readUnsigned(4, false)); }
    int readInt32LE() override { return static_cast<int>(readUnsigned(4, true)); }
    int readInt32Native() override { return readInt32LE(); }
    int readInt32() override { return readInt32(mEndianMode); }
    int readInt32(EndianMode mode) override { return static_cast<int>(readUnsigned(4, mode != ENDIAN_BIG)); }
    long long readInt64BE() override { return static_cast<long long>(readUnsigned(8, false)); }
    long long readInt64LE() override { return static_cast<long long>(readUnsigned(8, true)); }
    long long readInt64Native() override { return readInt64LE(); }
    long long readInt64() override { return readInt64(mEndianMode); }
    long long readInt64(EndianMode mode) override {
        return static_cast<long long>(readUnsigned(8, mode != ENDIAN_BIG));
    }
    float readFloatBE() override { return floatOf(readInt32BE()); }
    float readFloatLE() override { return floatOf(readInt32LE()); }
    float readFloatNative() override { return floatOf(readInt32Native()); }
    float readFloat() override { return floatOf(readInt32()); }
    float readFloat(EndianMode mode) override { return floatOf(readInt32(mode)); }
    double readDoubleBE() override { return doubleOf(readInt64BE()); }
    double readDoubleLE() override { return doubleOf(readInt64LE()); }
    double readDoubleNative() override { return doubleOf(readInt64Native()); }
    double readDouble() override { return doubleOf(readInt64()); }
    double readDouble(EndianMode mode) override { return doubleOf(readInt64(mode)); }

protected:
    static float floatOf(int bits);
    static double doubleOf(long long bits);

private:
    // size bytes (2, 4 or 8) through readReqBytes, assembled in the given order.
    uint64_t readUnsigned(int size, bool littleEndian);

    const TextEncoding* mTextEncoding;
    EndianMode mEndianMode;
};

}  // namespace base::core
