#pragma once

#include <cairo.h>

#include <vector>

// cairo font faces over faces that FreeType reads with the process's one
// library. cairo needs the FreeType face, and FreeType a font's bytes, for as
// long as the cairo font face lives: each face made here owns both and gives
// them back when cairo finally frees it, which may be after the last
// cairo_font_face_destroy, since cairo's font caches hold faces too.
namespace harlix::graphics {

// Face 0 of the font file; null when FreeType cannot read it.
cairo_font_face_t* createCairoFontFaceFromFile(const char* path);

// Face 0 of the font in the bytes, which the face keeps; null when FreeType
// cannot read them.
cairo_font_face_t* createCairoFontFaceFromData(std::vector<unsigned char> fontData);

}  // namespace harlix::graphics
