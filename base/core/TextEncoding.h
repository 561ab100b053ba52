#pragma once

#include <cstddef>

#include "base/core/String.h"

namespace base::core {

class InputStream;
class OutputStream;

// Up to two code points decoded from the bytes of one character, in order.
// Only UTF-16 ever yields two (a high surrogate and the unit after it that
// did not pair with it).
struct DecodedChars {
    Char chars[2];
    int count;
};

// Turns code points into bytes on an output stream and bytes from an input
// stream into code points.
class TextEncoding {
public:
    constexpr TextEncoding() = default;

    virtual void writeChar(Char c, OutputStream* out) const = 0;
    virtual void writeString(const String& text, OutputStream* out) const;
    // The 0-terminated UTF-8 text, written in this encoding.
    virtual void writeString(const char* utf8, OutputStream* out) const;
    // The next character; EOSException when the data ends before it starts.
    virtual DecodedChars decodeChars(InputStream* in) const = 0;
    // Up to maxChars code points (-1: no limit) until the data ends; code points 0 are dropped.
    virtual String readString(InputStream* in, int maxChars) const;
    // Up to stop or a code point 0 (consumed, not kept), maxChars or the end of the data.
    virtual String readStringUptoChar(InputStream* in, Char stop, int maxChars) const;
    virtual int getMinCharSizeInBytes() const = 0;
    virtual int getMaxCharSizeInBytes() const = 0;
    // Bytes of 0-terminated encoded text, without the terminator.
    virtual size_t byteLen(const void* text) const = 0;

protected:
    // Encodings are process-wide constants that are never deleted through this
    // class; a trivial destructor keeps them usable while the process exits.
    ~TextEncoding() = default;
};

class ASCIIEncoding final : public TextEncoding {
public:
    constexpr ASCIIEncoding() = default;
    void writeChar(Char c, OutputStream* out) const override;
    DecodedChars decodeChars(InputStream* in) const override;
    int getMinCharSizeInBytes() const override { return 1; }
    int getMaxCharSizeInBytes() const override { return 1; }
    size_t byteLen(const void* text) const override;
};

// Accepts overlong forms, surrogates and values up to 0x1FFFFF when decoding:
// the modified UTF-8 of JNI needs the first two.
class UTF8Encoding final : public TextEncoding {
public:
    constexpr UTF8Encoding() = default;
    void writeChar(Char c, OutputStream* out) const override;
    DecodedChars decodeChars(InputStream* in) const override;
    int getMinCharSizeInBytes() const override { return 1; }
    int getMaxCharSizeInBytes() const override { return 4; }
    size_t byteLen(const void* text) const override;
};

// Joins surrogate pairs and passes unpaired surrogates through.
class UTF16Encoding final : public TextEncoding {
public:
    explicit constexpr UTF16Encoding(bool littleEndian) : mLittleEndian(littleEndian) {}
    void writeChar(Char c, OutputStream* out) const override;
    DecodedChars decodeChars(InputStream* in) const override;
    int getMinCharSizeInBytes() const override { return 2; }
    int getMaxCharSizeInBytes() const override { return 2; }
    size_t byteLen(const void* text) const override;
    bool isLittleEndian() const { return mLittleEndian; }

private:
    bool mLittleEndian;
};

extern const ASCIIEncoding gASCII;
extern const UTF8Encoding gUTF8;
extern const UTF16Encoding gUTF16LE;
extern const UTF16Encoding gUTF16BE;

}  // namespace base::core
