// The decoders of the text encodings over any bytes: no read outside them,
// and text that decodes in full comes back unchanged from its own encoding.
//
// Input: the encoding (UTF-8, ASCII, UTF-16LE, UTF-16BE by the low two bits),
// then the bytes to decode.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "base/core/Exceptions.h"
#include "base/core/MemoryInputStream.h"
#include "base/core/MemoryOutputStream.h"
#include "base/core/String.h"
#include "base/core/TextEncoding.h"

using namespace base::core;

namespace {

const TextEncoding* const ENCODINGS[] = {&gUTF8, &gASCII, &gUTF16LE, &gUTF16BE};
// The largest code point that UTF-8 and UTF-16 write.
constexpr Char LAST_CODE_POINT = 0x10FFFF;

// Every code point up to the end of the data, zeros included; false when the
// bytes are no text of the encoding.
bool decodeAll(const TextEncoding& encoding, const void* bytes, size_t size, std::vector<Char>& text) {
    MemoryInputStream in(bytes, size);
    try {
        for (;;) {
            const DecodedChars decoded = encoding.decodeChars(&in);
            text.insert(text.end(), decoded.chars, decoded.chars + decoded.count);
        }
    } catch (const EOSException&) {
        return true;
    } catch (const TextDecodingException&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const TextEncoding& encoding = *ENCODINGS[input.byte() & 3];
    const auto bytes = input.rest();

    try {
        MemoryInputStream in(bytes.data(), bytes.size(), ENDIAN_BIG, &encoding);
        in.readLine();
        in.readStringUptoChar(' ', 7);
        in.readString(-1);
    } catch (const Exception&) {
    }

    std::vector<Char> text;
    if (!decodeAll(encoding, bytes.data(), bytes.size(), text)) {
        return 0;
    }
    try {
        const String string(bytes.data(), static_cast<int>(bytes.size()), &encoding);
        const auto firstZero = std::find(text.begin(), text.end(), Char{0});
        fuzzCheck(std::equal(string.begin(), string.end(), text.begin(), firstZero),
                  "a string holds the text up to its first 0");
    } catch (const EOSException&) {
        // A unit cut short at the end: the string refuses what the stream ends on.
    }

    if (std::any_of(text.begin(), text.end(), [](Char c) { return c > LAST_CODE_POINT; })) {
        return 0;
    }
    std::string encoded;
    StdStringOutputStream out(&encoded);
    for (Char c : text) {
        encoding.writeChar(c, &out);
    }
    std::vector<Char> again;
    fuzzCheck(decodeAll(encoding, encoded.data(), encoded.size(), again) && again == text,
              "decoded text comes back unchanged from its own encoding");
    return 0;
}
