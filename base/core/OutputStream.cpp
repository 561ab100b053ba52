#include "base/core/OutputStream.h"

#include <bit>
#include <cstring>

#include "base/core/Debug.h"
#include "base/core/Exceptions.h"
#include "base/core/MemoryOutputStream.h"

namespace base::core {

void OutputStream::writeString(const String& text, const TextEncoding* encoding) {
    encoding->writeString(text, this);
}

void OutputStream::writeString(const StringBuilder& text, const TextEncoding* encoding) {
    for (uint32_t i = 0; i < text.length(); ++i) {
        encoding->writeChar(text.charAt(i), this);
    }
}

void OutputStream::writeLine(const String& text, const TextEncoding* encoding) {
    writeString(text, encoding);
    writeChar('\n', encoding);
}

void OutputStream::writeLine(const StringBuilder& text, const TextEncoding* encoding) {
    writeString(text, encoding);
    writeChar('\n', encoding);
}

void OutputStream::writeLine(const char* utf8, const TextEncoding* encoding) {
    writeString(utf8, encoding);
    writeChar('\n', encoding);
}

void OutputStream::writeBinaryString(const String& text) {
    bool ascii = true;
    for (Char c : text) {
        ascii = ascii && c < 128;
    }
    if (ascii) {
        writeInt32(text.length());
        writeString(text, &gASCII);
        return;
    }
    const std::u16string units = text.getUTF16String(&gUTF16BE);
    writeInt32(static_cast<int>(static_cast<uint32_t>(units.size()) | 0x80000000u));
    writeBytes(reinterpret_cast<const unsigned char*>(units.data()), units.size() * sizeof(char16_t));
}

void OutputStream::writeInt16LE(short value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(value),
                                    static_cast<unsigned char>(value >> 8)};
    writeBytes(bytes, 2);
}

void OutputStream::writeInt16BE(short value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value)};
    writeBytes(bytes, 2);
}

void OutputStream::writeInt16(short value, EndianMode mode) {
    switch (mode) {
        case ENDIAN_BIG:
            return writeInt16BE(value);
        case ENDIAN_LITTLE:
            return writeInt16LE(value);
    }
    HX_ILLEGAL_STATE("Unknown endian mode");
}

void OutputStream::writeInt32(int value, EndianMode mode) {
    switch (mode) {
        case ENDIAN_BIG:
            return writeInt32BE(value);
        case ENDIAN_LITTLE:
            return writeInt32LE(value);
    }
    HX_ILLEGAL_STATE("Unknown endian mode");
}

void OutputStream::writeInt64(long long value, EndianMode mode) {
    switch (mode) {
        case ENDIAN_BIG:
            return writeInt64BE(value);
        case ENDIAN_LITTLE:
            return writeInt64LE(value);
    }
    HX_ILLEGAL_STATE("Unknown endian mode");
}

void OutputStream::writeInt32Native(int value) {
    unsigned char bytes[4];
    std::memcpy(bytes, &value, sizeof(bytes));
    writeBytes(bytes, sizeof(bytes));
}

void OutputStream::writeInt64Native(long long value) {
    unsigned char bytes[8];
    std::memcpy(bytes, &value, sizeof(bytes));
    writeBytes(bytes, sizeof(bytes));
}

int OutputStream::bitsOf(float value) {
    return std::bit_cast<int>(value);
}

long long OutputStream::bitsOf(double value) {
    return std::bit_cast<long long>(value);
}

void MemoryOutputStream::writeByte(unsigned char byte) {
    if (mPosition == mCapacity) {
        throw IOException("End of valid memory area reached");
    }
    mData[mPosition++] = byte;
}

void MemoryOutputStream::writeBytes(const unsigned char* bytes, unsigned long n) {
    // Compared as what is left, so that a huge n cannot wrap past the region.
    if (n > mCapacity - mPosition) {
        throw IOException("End of valid memory area reached");
    }
    std::memcpy(mData + mPosition, bytes, n);
    mPosition += n;
}

}  // namespace base::core
