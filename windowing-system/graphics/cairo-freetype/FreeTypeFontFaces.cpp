#include "windowing-system/graphics/cairo-freetype/FreeTypeFontFaces.h"

#include <cairo-ft.h>

#include <memory>
#include <mutex>
#include <utility>

#include "windowing-system/graphics/core/FreeTypeLibrary.h"

namespace harlix::graphics {
namespace {

// A FreeType face and the bytes it reads from (none for a file, which
// FreeType reads itself).
class FreeTypeFace {
public:
    explicit FreeTypeFace(std::vector<unsigned char> fontData) : fontData(std::move(fontData)) {}
    ~FreeTypeFace() {
        if (face != nullptr) {
            std::lock_guard lock(FreeTypeLibrary::getInstance().getFaceLock());
            FT_Done_Face(face);
        }
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    bool openFile(const char* path) {
        FreeTypeLibrary& library = FreeTypeLibrary::getInstance();
        std::lock_guard lock(library.getFaceLock());
        return FT_New_Face(library.getLibrary(), path, 0, &face) == 0;
    }

    bool openData() {
        FreeTypeLibrary& library = FreeTypeLibrary::getInstance();
        std::lock_guard lock(library.getFaceLock());
        return FT_New_Memory_Face(library.getLibrary(), fontData.data(),
                                  static_cast<FT_Long>(fontData.size()), 0, &face) == 0;
    }

    FT_Face get() const { return face; }

private:
    const std::vector<unsigned char> fontData;
    FT_Face face = nullptr;
};

const cairo_user_data_key_t FREETYPE_FACE_KEY{};

void releaseFreeTypeFace(void* face) {
    delete static_cast<FreeTypeFace*>(face);
}

// The cairo font face over the opened face, which it then owns.
cairo_font_face_t* cairoFontFaceOwning(std::unique_ptr<FreeTypeFace> face) {
    cairo_font_face_t* fontFace = cairo_ft_font_face_create_for_ft_face(face->get(), 0);
    if (cairo_font_face_set_user_data(fontFace, &FREETYPE_FACE_KEY, face.get(), releaseFreeTypeFace) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(fontFace);
        return nullptr;
    }
    face.release();
    return fontFace;
}

}  // namespace

cairo_font_face_t* createCairoFontFaceFromFile(const char* path) {
    auto face = std::make_unique<FreeTypeFace>(std::vector<unsigned char>());
    return face->openFile(path) ? cairoFontFaceOwning(std::move(face)) : nullptr;
}

cairo_font_face_t* createCairoFontFaceFromData(std::vector<unsigned char> fontData) {
    auto face = std::make_unique<FreeTypeFace>(std::move(fontData));
    return face->openData() ? cairoFontFaceOwning(std::move(face)) : nullptr;
}

}  // namespace harlix::graphics
