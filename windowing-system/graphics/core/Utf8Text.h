#pragma once

#include <string>

#include "base/core/MemoryInputStream.h"
#include "base/core/String.h"

// Text as cairo and Skia take it: zero-terminated UTF-8 that is valid, so
// that no font or context falls into an error state over it. A lone UTF-16
// surrogate (a label cut inside a pair) becomes U+FFFD, the replacement
// character, as does any other value that UTF-8 cannot carry. As for a core
// string, a text ends at its first zero character.
namespace harlix::graphics {

// Appends one code point.
void appendUtf8(std::string& utf8, char32_t c);

// The text of a core string.
std::string toUtf8(const base::core::String& text);

// Reads the next binary string of the stream into utf8, replacing what it
// held, without making a core string on the way: a steady stream of text
// allocates nothing once utf8 has grown to its longest text. The errors are
// those of the stream's readBinaryString: EOSException when the stream ends
// inside the string, TextDecodingException for an ASCII byte above 127.
void readBinaryStringAsUtf8(base::core::MemoryInputStream& in, std::string& utf8);

}  // namespace harlix::graphics
