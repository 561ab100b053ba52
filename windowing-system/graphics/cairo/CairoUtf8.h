#pragma once

#include <cstddef>

// cairo refuses text that is not valid UTF-8 (the drawing or measuring call
// puts the context into an error state) and stops at a 0 byte. Text from Java
// may hold both, so it is made safe on the way.
namespace harlix::graphics {

// The UTF-8 of count UTF-16 units (little endian), followed by a 0 byte, into
// out, which holds at least 4 x count + 1 bytes; returns the length without
// the 0. A surrogate pair becomes its one code point; a code point 0 and a
// surrogate without its partner become U+FFFD, and the text goes on after it.
size_t writeCairoUtf8(const char16_t* units, size_t count, char* out);

}  // namespace harlix::graphics
