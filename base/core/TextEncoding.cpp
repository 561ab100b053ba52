#include "base/core/TextEncoding.h"

#include <cstring>

#include "base/core/Exceptions.h"
#include "base/core/InputStream.h"
#include "base/core/MemoryInputStream.h"
#include "base/core/OutputStream.h"
#include "base/core/StringBuilder.h"

namespace base::core {

constinit const ASCIIEncoding gASCII;
constinit const UTF8Encoding gUTF8;
constinit const UTF16Encoding gUTF16LE(true);
constinit const UTF16Encoding gUTF16BE(false);

void TextEncoding::writeString(const String& text, OutputStream* out) const {
    for (Char c : text) {
        writeChar(c, out);
    }
}

void TextEncoding::writeString(const char* utf8, OutputStream* out) const {
    MemoryInputStream in(utf8, std::strlen(utf8));
    while (in.remaining() > 0) {
        DecodedChars decoded = gUTF8.decodeChars(&in);
        writeChar(decoded.chars[0], out);
    }
}

String TextEncoding::readString(InputStream* in, int maxChars) const {
    if (maxChars <= 0 && maxChars != -1) {
        return String::EMPTY;
    }
    // Gathered in a fixed local array first, so that a long string costs few
    // reallocations of the builder.
    constexpr int CHUNK = 4096;
    Char chunk[CHUNK];
    int inChunk = 0;
    StringBuilder text;
    int collected = 0;
    try {
        while (maxChars == -1 || collected < maxChars) {
            DecodedChars decoded = decodeChars(in);
            for (int i = 0; i < decoded.count && (maxChars == -1 || collected < maxChars); ++i) {
                if (decoded.chars[i] == 0) {
                    continue;
                }
                if (inChunk == CHUNK) {
                    text.append(String(chunk, CHUNK));
                    inChunk = 0;
                }
                chunk[inChunk++] = decoded.chars[i];
                ++collected;
            }
        }
    } catch (const EOSException&) {
    }
    if (text.isEmpty()) {
        return String(chunk, static_cast<size_t>(inChunk));
    }
    text.append(String(chunk, static_cast<size_t>(inChunk)));
    return text;
}

String TextEncoding::readStringUptoChar(InputStream* in, Char stop, int maxChars) const {
    if (maxChars <= 0 && maxChars != -1) {
        return String::EMPTY;
    }
    StringBuilder text;
    try {
        while (maxChars == -1 || static_cast<int>(text.length()) < maxChars) {
            DecodedChars decoded = decodeChars(in);
            for (int i = 0; i < decoded.count; ++i) {
                if (decoded.chars[i] == stop || decoded.chars[i] == 0) {
                    return text;
                }
                text.append(decoded.chars[i]);
                if (maxChars != -1 && static_cast<int>(text.length()) == maxChars) {
                    break;
                }
            }
        }
    } catch (const EOSException&) {
    }
    return text;
}

void ASCIIEncoding::writeChar(Char c, OutputStream* out) const {
    if (c >= 128) {
        throw TextEncodingException(StringBuilder("Character '").append(c) +
                                    "' cannot be encoded in ASCII format");
    }
    out->writeByte(static_cast<unsigned char>(c));
}

DecodedChars ASCIIEncoding::decodeChars(InputStream* in) const {
    unsigned char byte = in->readByte();
    if (byte >= 128) {
        throw TextDecodingException(
                StringBuilder("Invalid ASCII byte: ").formatNumber<unsigned int>(byte, 16));
    }
    return {{byte, 0}, 1};
}

size_t ASCIIEncoding::byteLen(const void* text) const {
    return std::strlen(static_cast<const char*>(text));
}

void UTF8Encoding::writeChar(Char c, OutputStream* out) const {
    unsigned char bytes[4];
    unsigned long count;
    if (c <= 0x7f) {
        bytes[0] = static_cast<unsigned char>(c);
        count = 1;
    } else if (c <= 0x7ff) {
        bytes[0] = static_cast<unsigned char>(0xc0 + (c >> 6));
        bytes[1] = static_cast<unsigned char>(0x80 + (c & 0x3f));
        count = 2;
    } else if (c <= 0xffff) {
        bytes[0] = static_cast<unsigned char>(0xe0 + (c >> 12));
        bytes[1] = static_cast<unsigned char>(0x80 + ((c >> 6) & 0x3f));
        bytes[2] = static_cast<unsigned char>(0x80 + (c & 0x3f));
        count = 3;
    } else if (c <= 0x10ffff) {
        bytes[0] = static_cast<unsigned char>(0xf0 + (c >> 18));
        bytes[1] = static_cast<unsigned char>(0x80 + ((c >> 12) & 0x3f));
        bytes[2] = static_cast<unsigned char>(0x80 + ((c >> 6) & 0x3f));
        bytes[3] = static_cast<unsigned char>(0x80 + (c & 0x3f));
        count = 4;
    } else {
        return;
    }
    for (unsigned long i = 0; i < count; ++i) {
        out->writeByte(bytes[i]);
    }
}

namespace {

// Reads the follow-on bytes of a sequence; running out inside it is a broken
// string, not an ordinary end of data.
void readFollowOnBytes(InputStream* in, unsigned char* bytes, int count) {
    try {
        in->readReqBytes(bytes, static_cast<unsigned long>(count));
    } catch (const EOSException&) {
        throw TextDecodingException("Unexpected end of string");
    }
    for (int i = 0; i < count; ++i) {
        if ((bytes[i] & 0xc0) != 0x80) {
            throw TextDecodingException("Invalid UTF8 encoding");
        }
    }
}

}  // namespace

DecodedChars UTF8Encoding::decodeChars(InputStream* in) const {
    const unsigned char lead = in->readByte();
    unsigned char follow[3];
    if (lead < 0x80) {
        return {{lead, 0}, 1};
    }
    if (lead >= 0xc0 && lead <= 0xdf) {
        readFollowOnBytes(in, follow, 1);
        return {{(Char{lead & 0x1fu} << 6) | (follow[0] & 0x3fu), 0}, 1};
    }
    if (lead >= 0xe0 && lead <= 0xef) {
        readFollowOnBytes(in, follow, 2);
        return {{(Char{lead & 0x0fu} << 12) | (Char{follow[0] & 0x3fu} << 6) | (follow[1] & 0x3fu), 0}, 1};
    }
    if (lead >= 0xf0 && lead <= 0xf7) {
        readFollowOnBytes(in, follow, 3);
        return {{(Char{lead & 0x07u} << 18) | (Char{follow[0] & 0x3fu} << 12) |
                         (Char{follow[1] & 0x3fu} << 6) | (follow[2] & 0x3fu),
                 0},
                1};
    }
    throw TextDecodingException("Invalid UTF8 encoding");
}

size_t UTF8Encoding::byteLen(const void* text) const {
    return std::strlen(static_cast<const char*>(text));
}

void UTF16Encoding::writeChar(Char c, OutputStream* out) const {
    auto writeUnit = [&](Char unit) {
        out->writeInt16(static_cast<short>(unit & 0xffff), mLittleEndian ? ENDIAN_LITTLE : ENDIAN_BIG);
    };
    if (c < 0x10000) {
        writeUnit(c);
    } else {
        writeUnit((((c >> 10) & 0x7ff) + 0x3fc0) | 0xd800);
        writeUnit((c & 0x3ff) | 0xdc00);
    }
}

DecodedChars UTF16Encoding::decodeChars(InputStream* in) const {
    auto readUnit = [&] {
        return static_cast<Char>(
                static_cast<uint16_t>(mLittleEndian ? in->readInt16LE() : in->readInt16BE()));
    };
    const Char high = readUnit();
    if (high < 0xd800 || high >= 0xdc00) {
        return {{high, 0}, 1};
    }
    Char next;
    try {
        next = readUnit();
    } catch (const EOSException&) {
        return {{high, 0}, 1};
    }
    if (next >= 0xdc00 && next <= 0xdfff) {
        return {{(((high & 0x3ff) << 10) | (next & 0x3ff)) + 0x10000, 0}, 1};
    }
    return {{high, next}, 2};
}

size_t UTF16Encoding::byteLen(const void* text) const {
    const auto* bytes = static_cast<const unsigned char*>(text);
    size_t length = 0;
    while (bytes[length] != 0 || bytes[length + 1] != 0) {
        length += 2;
    }
    return length;
}

}  // namespace base::core
