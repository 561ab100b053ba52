// cairo font faces over FreeType faces from files and from memory: what they
// measure, what they refuse, and that the FreeType face and the font's bytes
// live exactly as long as cairo needs them.
//
// Expected metrics are DejaVu Sans's own (2048 units per em; hhea ascender
// 1901, descender -483, no line gap, widest advance 3838; 'H' advances 1540),
// measured at 2048 units per em with hinting off, so they come out unscaled.

#include <cairo-ft.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "windowing-system/graphics/cairo-freetype/FreeTypeFontFaces.h"

namespace harlix::graphics {
namespace {

constexpr const char* DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr double EM = 2048;

std::vector<unsigned char> dejaVuBytes() {
    std::ifstream file(DEJAVU_SANS, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A scaled font of the face at 2048 units per em, unhinted.
cairo_scaled_font_t* unhintedAtOneUnitPerPixel(cairo_font_face_t* face) {
    cairo_matrix_t fontMatrix;
    cairo_matrix_init_scale(&fontMatrix, EM, EM);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);
    return font;
}

void expectDejaVuSansMetrics(cairo_font_face_t* face) {
    ASSERT_NE(face, nullptr);
    cairo_scaled_font_t* font = unhintedAtOneUnitPerPixel(face);
    ASSERT_EQ(cairo_scaled_font_status(font), CAIRO_STATUS_SUCCESS);
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(font, &extents);
    EXPECT_DOUBLE_EQ(extents.ascent, 1901);
    EXPECT_DOUBLE_EQ(extents.descent, 483);
    EXPECT_DOUBLE_EQ(extents.height, 2384);
    EXPECT_DOUBLE_EQ(extents.max_x_advance, 3838);
    cairo_text_extents_t text;
    cairo_scaled_font_text_extents(font, "H", &text);
    EXPECT_DOUBLE_EQ(text.x_advance, 1540);
    EXPECT_DOUBLE_EQ(text.y_advance, 0);
    cairo_scaled_font_destroy(font);
}

TEST(FreeTypeFontFaces, AFaceFromAFileMeasuresAsTheFontSays) {
    cairo_font_face_t* face = createCairoFontFaceFromFile(DEJAVU_SANS);
    expectDejaVuSansMetrics(face);
    cairo_font_face_destroy(face);
}

TEST(FreeTypeFontFaces, AFaceFromBytesMeasuresAsTheFontSays) {
    cairo_font_face_t* face = createCairoFontFaceFromData(dejaVuBytes());
    expectDejaVuSansMetrics(face);
    cairo_font_face_destroy(face);
}

TEST(FreeTypeFontFaces, WhatIsNoFontGivesNoFace) {
    EXPECT_EQ(createCairoFontFaceFromFile("/usr/share/fonts/truetype/dejavu/missing.ttf"), nullptr);
    EXPECT_EQ(createCairoFontFaceFromFile(""), nullptr);
    const char text[] = "these bytes are no font";
    EXPECT_EQ(createCairoFontFaceFromData(std::vector<unsigned char>(std::begin(text), std::end(text))),
              nullptr);
    EXPECT_EQ(createCairoFontFaceFromData({}), nullptr);
}

// FreeType calls a face's generic finalizer when the face is done with.
void noteFaceDone(void* object) {
    auto* face = static_cast<FT_Face>(object);
    *static_cast<bool*>(face->generic.data) = true;
}

TEST(FreeTypeFontFaces, TheFreeTypeFaceLivesUntilCairoFreesTheFontFace) {
    cairo_font_face_t* face = createCairoFontFaceFromData(dejaVuBytes());
    ASSERT_NE(face, nullptr);
    cairo_scaled_font_t* font = unhintedAtOneUnitPerPixel(face);
    bool done = false;
    FT_Face freeTypeFace = cairo_ft_scaled_font_lock_face(font);
    freeTypeFace->generic.data = &done;
    freeTypeFace->generic.finalizer = noteFaceDone;
    cairo_ft_scaled_font_unlock_face(font);

    // The scaled font still holds the face: it goes on measuring.
    cairo_font_face_destroy(face);
    cairo_text_extents_t text;
    cairo_scaled_font_text_extents(font, "H", &text);
    EXPECT_DOUBLE_EQ(text.x_advance, 1540);
    EXPECT_FALSE(done);

    // cairo keeps released scaled fonts in a cache; emptying it frees the face.
    cairo_scaled_font_destroy(font);
    cairo_debug_reset_static_data();
    EXPECT_TRUE(done);
}

TEST(FreeTypeFontFaces, FacesComeAndGoOnManyThreadsAtOnce) {
    const std::vector<unsigned char> bytes = dejaVuBytes();
    std::vector<std::thread> threads;
    std::vector<int> failures(8);
    for (size_t t = 0; t < failures.size(); ++t) {
        threads.emplace_back([&bytes, &failure = failures[t]] {
            for (int i = 0; i < 100; ++i) {
                cairo_font_face_t* fromData = createCairoFontFaceFromData(bytes);
                cairo_font_face_t* fromFile = createCairoFontFaceFromFile(DEJAVU_SANS);
                failure += fromData == nullptr || fromFile == nullptr;
                cairo_font_face_destroy(fromData);
                cairo_font_face_destroy(fromFile);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(8, 0));
}

}  // namespace
}  // namespace harlix::graphics
