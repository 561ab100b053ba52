#include "windowing-system/graphics/core/Utf8Text.h"

#include <cstdint>

#include "base/core/Exceptions.h"
#include "base/core/StringBuilder.h"

namespace harlix::graphics {
namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
// The header of a binary string: the top bit marks UTF-16, the rest counts units.
constexpr uint32_t UTF16_FLAG = 0x80000000u;

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Binary strings hold their UTF-16 units big-endian, whatever the stream's byte order.
char32_t readBigEndianUnit(base::core::MemoryInputStream& in) {
    unsigned char bytes[2];
    in.readReqBytes(bytes, 2);
    return static_cast<char32_t>(bytes[0] << 8 | bytes[1]);
}

// Text ends at its first zero, as a core string does: what follows is not
// looked at.
void readAscii(base::core::MemoryInputStream& in, uint32_t count, std::string& utf8) {
    utf8.resize(count);
    in.readReqBytes(reinterpret_cast<unsigned char*>(utf8.data()), count);
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) {
            return;
        }
        if (byte >= 0x80) {
            throw base::core::TextDecodingException(
                    base::core::StringBuilder("Invalid ASCII byte: ").formatNumber<unsigned int>(byte, 16));
        }
    }
}

void readUtf16(base::core::MemoryInputStream& in, uint32_t units, std::string& utf8) {
    utf8.clear();
    utf8.reserve(3 * static_cast<size_t>(units));
    // A high surrogate waits for the unit after it; without a low one there,
    // it stands alone.
    char32_t high = 0;
    for (uint32_t i = 0; i < units; ++i) {
        const char32_t unit = readBigEndianUnit(in);
        if (high != 0 && isLowSurrogate(unit)) {
            appendUtf8(utf8, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            high = 0;
            continue;
        }
        if (high != 0) {
            appendUtf8(utf8, high);
            high = 0;
        }
        if (isHighSurrogate(unit)) {
            high = unit;
        } else {
            appendUtf8(utf8, unit);
        }
    }
    if (high != 0) {
        appendUtf8(utf8, high);
    }
}

}  // namespace

void appendUtf8(std::string& utf8, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        c = REPLACEMENT_CHARACTER;
    }
    if (c < 0x80) {
        utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
        utf8 += static_cast<char>(0xC0 | c >> 6);
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        utf8 += static_cast<char>(0xE0 | c >> 12);
        utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | c >> 18);
        utf8 += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string toUtf8(const base::core::String& text) {
    std::string utf8;
    for (const base::core::Char c : text) {
        appendUtf8(utf8, c);
    }
    return utf8;
}

void readBinaryStringAsUtf8(base::core::MemoryInputStream& in, std::string& utf8) {
    const auto header = static_cast<uint32_t>(in.readInt32());
    const uint32_t units = header & ~UTF16_FLAG;
    const bool utf16 = (header & UTF16_FLAG) != 0;
    // Checked before anything is reserved for the text: a count the stream
    // cannot hold ends it here.
    if ((utf16 ? uint64_t{2} * units : units) > in.remaining()) {
        throw base::core::EOSException();
    }
    if (utf16) {
        readUtf16(in, units, utf8);
    } else {
        readAscii(in, units, utf8);
    }
}

}  // namespace harlix::graphics
