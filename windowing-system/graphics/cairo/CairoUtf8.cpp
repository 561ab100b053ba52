#include "windowing-system/graphics/cairo/CairoUtf8.h"

#include "base/core/MemoryInputStream.h"
#include "base/core/MemoryOutputStream.h"
#include "base/core/TextEncoding.h"

namespace harlix::graphics {
namespace {

constexpr base::core::Char REPLACEMENT_CHARACTER = 0xFFFD;

base::core::Char cairoSafe(base::core::Char c) {
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return c == 0 || c > 0x10FFFF || surrogate ? REPLACEMENT_CHARACTER : c;
}

}  // namespace

size_t writeCairoUtf8(const char16_t* units, size_t count, char* out) {
    // At most 3 bytes per unit (4 per surrogate pair), and room for the 0.
    base::core::MemoryOutputStream utf8(out, 4 * count + 1);
    base::core::MemoryInputStream utf16(units, 2 * count, base::core::ENDIAN_LITTLE);
    // Whole units only, so the decoder always finds the next character.
    while (utf16.remaining() > 0) {
        const base::core::DecodedChars decoded = base::core::gUTF16LE.decodeChars(&utf16);
        for (int i = 0; i < decoded.count; ++i) {
            base::core::gUTF8.writeChar(cairoSafe(decoded.chars[i]), &utf8);
        }
    }
    const size_t length = utf8.getPosition();
    out[length] = '\0';
    return length;
}

}  // namespace harlix::graphics
