// The Skia backend's font natives on the embedded Java virtual machine.
//
// Expected metrics are DejaVu Sans's own (2048 units per em; hhea ascender
// 1901, descender -483, no line gap; bounding box to x = 3673; 'H' advances
// 1540, its outline starts at x = 201 and is 1138 wide and 1493 high; 'p'
// reaches from 1120 above the baseline to 426 below it),
// measured at a size of 2048, so they come out unscaled. Glyph bounds are
// those of the hinted outline at whole pixels: near the font's, not equal.

#include <gtest/gtest.h>
#include <jni.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "com_harlix_graphics_skia_SkiaFontFace.h"
#include "com_harlix_graphics_skia_SkiaFontSystem.h"
#include "com_harlix_graphics_skia_SkiaLibrary.h"
#include "com_harlix_graphics_skia_SkiaScaledFont.h"
#include "jvm/EmbeddedJvm.h"
#include "windowing-system/graphics/skia/SkiaFonts.h"

namespace harlix::testing {
namespace {

constexpr const char* DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr double EM = 2048;
// How far hinted glyph bounds may lie from the outline's, in font units.
constexpr double HINTING = 16;

double field(JNIEnv* env, jobject object, const char* name) {
    return env->GetDoubleField(object, env->GetFieldID(env->GetObjectClass(object), name, "D"));
}

jstring javaString(JNIEnv* env, const std::u16string& text) {
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

enum class Source { FILE, MEMORY };

class FontJniTest : public ::testing::TestWithParam<Source> {
protected:
    FontJniTest() : env(jniEnv()) { Java_com_harlix_graphics_skia_SkiaLibrary_initSkia(env, nullptr, 0); }

    jlong loadFace() {
        if (GetParam() == Source::FILE) {
            return Java_com_harlix_graphics_skia_SkiaFontSystem_loadFontFaceWithPath(
                    env, nullptr, env->NewStringUTF(DEJAVU_SANS));
        }
        std::ifstream file(DEJAVU_SANS, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                                reinterpret_cast<const jbyte*>(bytes.data()));
        return Java_com_harlix_graphics_skia_SkiaFontSystem_loadFontFaceWithData(env, nullptr, array);
    }
    jobject textExtents(jlong font, const std::u16string& text) {
        return Java_com_harlix_graphics_skia_SkiaScaledFont_getTextExtents(env, nullptr, font,
                                                                           javaString(env, text));
    }

    JNIEnv* env;
};

TEST_P(FontJniTest, FaceMeasuresAsTheFontSays) {
    const jlong face = loadFace();
    ASSERT_NE(face, 0);
    const jlong font = Java_com_harlix_graphics_skia_SkiaScaledFont_create(env, nullptr, face, EM);
    ASSERT_NE(font, 0);
    jobject extents = Java_com_harlix_graphics_skia_SkiaScaledFont_getFontExtents(env, nullptr, font);
    ASSERT_NE(extents, nullptr);
    EXPECT_DOUBLE_EQ(field(env, extents, "ascent"), 1901);
    EXPECT_DOUBLE_EQ(field(env, extents, "descent"), 483);
    EXPECT_DOUBLE_EQ(field(env, extents, "height"), 2384);
    EXPECT_DOUBLE_EQ(field(env, extents, "maxXAdvance"), 3673);
    EXPECT_DOUBLE_EQ(field(env, extents, "maxYAdvance"), 0);
    jobject h = textExtents(font, u"H");
    ASSERT_NE(h, nullptr);
    EXPECT_DOUBLE_EQ(field(env, h, "xAdvance"), 1540);
    EXPECT_DOUBLE_EQ(field(env, h, "yAdvance"), 0);
    EXPECT_NEAR(field(env, h, "xBearing"), 201, HINTING);
    EXPECT_NEAR(field(env, h, "width"), 1138, HINTING);
    EXPECT_NEAR(field(env, h, "height"), 1493, HINTING);
    // Where the ink reaches below the baseline, the y bearing is still the
    // height negated, not the top.
    jobject p = textExtents(font, u"p");
    EXPECT_GT(field(env, p, "height"), 1493) << "from the x-height down past the baseline";
    EXPECT_DOUBLE_EQ(field(env, p, "yBearing"), -field(env, p, "height"));
    Java_com_harlix_graphics_skia_SkiaScaledFont_destroy(env, nullptr, font);
    Java_com_harlix_graphics_skia_SkiaFontFace_destroyFont(env, nullptr, face);
}

TEST_P(FontJniTest, EmptyTextMeasuresNothingAndTextEndsAtItsFirstZero) {
    const jlong face = loadFace();
    const jlong font = Java_com_harlix_graphics_skia_SkiaScaledFont_create(env, nullptr, face, 16);
    jobject empty = textExtents(font, u"");
    for (const char* name : {"xBearing", "yBearing", "width", "height", "xAdvance", "yAdvance"}) {
        EXPECT_EQ(field(env, empty, name), 0) << name;
    }
    jobject h = textExtents(font, u"H");
    jobject cut = textExtents(font, std::u16string(u"H\0HH", 4));
    for (const char* name : {"xBearing", "yBearing", "width", "height", "xAdvance"}) {
        EXPECT_EQ(field(env, cut, name), field(env, h, name)) << name;
    }
    Java_com_harlix_graphics_skia_SkiaScaledFont_destroy(env, nullptr, font);
    Java_com_harlix_graphics_skia_SkiaFontFace_destroyFont(env, nullptr, face);
}

void expectForcedSettings(const SkFont& font, float size) {
    EXPECT_EQ(font.getSize(), size);
    EXPECT_EQ(font.getEdging(), SkFont::Edging::kSubpixelAntiAlias);
    EXPECT_TRUE(font.isBaselineSnap());
    EXPECT_TRUE(font.isSubpixel());
    EXPECT_EQ(font.getHinting(), SkFontHinting::kSlight);
    EXPECT_TRUE(font.isForceAutoHinting());
}

TEST_P(FontJniTest, ScaledFontsAndTheirCopiesKeepTheSizeWithTheForcedSettings) {
    const jlong face = loadFace();
    const jlong font = Java_com_harlix_graphics_skia_SkiaScaledFont_create(env, nullptr, face, 12.5);
    const jlong copy =
            Java_com_harlix_graphics_skia_SkiaScaledFont_createNativeScaledFont(env, nullptr, font);
    const jlong faceCopy =
            Java_com_harlix_graphics_skia_SkiaFontFace_createNativeFontFace(env, nullptr, face);
    Java_com_harlix_graphics_skia_SkiaFontFace_destroyFont(env, nullptr, face);
    auto* scaled = reinterpret_cast<graphics::SkiaScaledFont*>(font);
    expectForcedSettings(scaled->peekFont(), 12.5f);
    expectForcedSettings(reinterpret_cast<graphics::SkiaScaledFont*>(copy)->peekFont(), 12.5f);
    EXPECT_EQ(reinterpret_cast<graphics::SkiaFontFace*>(faceCopy)->getTypeface(),
              scaled->peekFont().refTypeface())
            << "the copy shares the typeface, which outlives the face it came from";
    Java_com_harlix_graphics_skia_SkiaScaledFont_destroy(env, nullptr, copy);
    Java_com_harlix_graphics_skia_SkiaScaledFont_destroy(env, nullptr, font);
    Java_com_harlix_graphics_skia_SkiaFontFace_destroyFont(env, nullptr, faceCopy);
}

INSTANTIATE_TEST_SUITE_P(Sources, FontJniTest, ::testing::Values(Source::FILE, Source::MEMORY),
                         [](const ::testing::TestParamInfo<Source>& info) {
                             return info.param == Source::FILE ? "FromAFile" : "FromMemory";
                         });

TEST(FontJniNoneTest, WhatIsNoFontGivesNoHandleAndNoHandleGivesNothing) {
    JNIEnv* env = jniEnv();
    Java_com_harlix_graphics_skia_SkiaLibrary_initSkia(env, nullptr, 0);
    EXPECT_EQ(Java_com_harlix_graphics_skia_SkiaFontSystem_loadFontFaceWithPath(
                      env, nullptr, env->NewStringUTF("/usr/share/fonts/truetype/dejavu/missing.ttf")),
              0);
    jbyteArray noFont = env->NewByteArray(24);
    EXPECT_EQ(Java_com_harlix_graphics_skia_SkiaFontSystem_loadFontFaceWithData(env, nullptr, noFont), 0);
    EXPECT_EQ(Java_com_harlix_graphics_skia_SkiaFontSystem_loadFontFaceWithData(env, nullptr, nullptr), 0);
    EXPECT_EQ(Java_com_harlix_graphics_skia_SkiaFontFace_createNativeFontFace(env, nullptr, 0), 0);
    EXPECT_EQ(Java_com_harlix_graphics_skia_SkiaScaledFont_create(env, nullptr, 0, 12), 0);
    EXPECT_EQ(Java_com_harlix_graphics_skia_SkiaScaledFont_createNativeScaledFont(env, nullptr, 0), 0);
    EXPECT_EQ(Java_com_harlix_graphics_skia_SkiaScaledFont_getFontExtents(env, nullptr, 0), nullptr);
    EXPECT_EQ(Java_com_harlix_graphics_skia_SkiaScaledFont_getTextExtents(env, nullptr, 0,
                                                                          env->NewStringUTF("H")),
              nullptr);
    Java_com_harlix_graphics_skia_SkiaFontFace_destroyFont(env, nullptr, 0);
    Java_com_harlix_graphics_skia_SkiaScaledFont_destroy(env, nullptr, 0);
    EXPECT_FALSE(env->ExceptionCheck());
}

}  // namespace
}  // namespace harlix::testing
