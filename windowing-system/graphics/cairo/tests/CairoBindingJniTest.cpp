// The cairo binding's natives on the embedded Java virtual machine, where the
// C side of a call can be seen: the UTF-8 that text becomes, what a failed
// call returns besides its Java exception, and what goes to standard error.

#include <cairo.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FailingNew.h"
#include "PendingJavaException.h"
#include "com_harlix_graphics_cairo_CairoBitmap.h"
#include "com_harlix_graphics_cairo_CairoBitmapSurface.h"
#include "com_harlix_graphics_cairo_CairoFontFace.h"
#include "com_harlix_graphics_cairo_CairoGraphicsOutput.h"
#include "com_harlix_graphics_cairo_CairoGraphicsSystem.h"
#include "com_harlix_graphics_cairo_CairoPdfSurface.h"
#include "com_harlix_graphics_cairo_CairoScaledFont.h"
#include "com_harlix_graphics_cairo_CairoSurface.h"
#include "com_harlix_graphics_cairo_freetype_CairoFreeTypeFontSystem.h"
#include "jvm/EmbeddedJvm.h"
#include "windowing-system/graphics/cairo/CairoJniAddresses.h"
#include "windowing-system/graphics/cairo/CairoTextHelper.h"

namespace harlix::testing {
namespace {

using graphics::fromAddress;

// The text is UTF-16 as Java holds it, and utf8 is what the helper is expected to make of it.
// Unpaired surrogates and U+0000 are expected as U+FFFD, the bytes EF BF BD.
struct TextCase {
    const char* name;
    std::u16string text;
    std::string utf8;
};

class CairoTextHelperTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(CairoTextHelperTest, GivesCairoValidUtf8) {
    JNIEnv* env = jniEnv();
    LocalFrame frame(env);
    const std::u16string& text = GetParam().text;
    // The length is passed along with the data, so a U+0000 inside the text reaches Java as a
    // character instead of ending the string.
    jstring string =
            env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    const graphics::CairoTextHelper helper(env, string);
    // The result is read as a C string, up to its first zero byte. Had the U+0000 of "a\0b" come
    // through as such a byte, the text would end after "a".
    EXPECT_EQ(std::string(helper.utf8()), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
        Texts, CairoTextHelperTest,
        ::testing::Values(TextCase{"Empty", u"", ""}, TextCase{"Ascii", u"Level", "Level"},
                          TextCase{"TwoAndThreeBytes", u"\u00e9\u20ac", "\xC3\xA9\xE2\x82\xAC"},
                          TextCase{"Nul", std::u16string(u"a\0b", 3),
                                   "a\xEF\xBF\xBD"
                                   "b"},
                          TextCase{"LoneHighSurrogate",
                                   u"a\xD800"
                                   u"b",
                                   "a\xEF\xBF\xBD"
                                   "b"},
                          TextCase{"LoneLowSurrogate",
                                   u"\xDC00"
                                   u"x",
                                   "\xEF\xBF\xBDx"},
                          TextCase{"HighSurrogateAtTheEnd", u"a\xD83D", "a\xEF\xBF\xBD"},
                          TextCase{"OutsideTheBasicPlane", u"\U0001F600!", "\xF0\x9F\x98\x80!"}),
        [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// A null jstring gives an empty C string, not a null pointer.
TEST(CairoTextHelperTest, NoStringIsTheEmptyText) {
    const graphics::CairoTextHelper helper(jniEnv(), nullptr);
    EXPECT_STREQ(helper.utf8(), "");
}

// Java never sees what a throwing native returns; the binding returns the
// failed surface all the same, as cairo made it.
TEST(CairoSurfaceJniTest, AFailedSurfaceIsReturnedWithTheException) {
    JNIEnv* env = jniEnv();
    // Ten ARGB32 pixels take 40 bytes a row, so the stride of 20 passed below is too short and
    // cairo refuses it.
    uint32_t pixels[10 * 10] = {};
    auto* image =
            fromAddress<cairo_surface_t>(Java_com_harlix_graphics_cairo_CairoBitmapSurface_createForAddress(
                    env, nullptr, graphics::addressOf(pixels), 10, 10, 20, CAIRO_FORMAT_ARGB32));
    // The exception is taken before the next calls into the virtual machine, few of which JNI
    // allows while one is pending.
    EXPECT_EQ(takePendingJavaException(env), cairoException("invalid value for stride"));
    // cairo answers a failure with a surface in an error state, not with null, so its status can
    // be read and it can be destroyed like any other.
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_INVALID_STRIDE);
    cairo_surface_destroy(image);

    LocalFrame frame(env);
    // No file can be opened in a directory that does not exist, so this surface fails as it is
    // created, before anything is drawn.
    auto* pdf = fromAddress<cairo_surface_t>(Java_com_harlix_graphics_cairo_CairoPdfSurface_create(
            env, nullptr, env->NewStringUTF("/nonexistent-directory/page.pdf"), 100, 100));
    EXPECT_EQ(takePendingJavaException(env), cairoException("error while writing to output stream"));
    EXPECT_EQ(cairo_surface_status(pdf), CAIRO_STATUS_WRITE_ERROR);
    cairo_surface_destroy(pdf);
}

// The dashes are copied out of Java's array before cairo has them; a copy
// that cannot be made is logged and leaves the context as it was.
TEST(CairoGraphicsOutputJniTest, DashesThatCannotBeCopiedAreLoggedAndNotSet) {
    JNIEnv* env = jniEnv();
    LocalFrame frame(env);
    constexpr jsize COUNT = 1000;
    jdoubleArray dashes = env->NewDoubleArray(COUNT);
    // Dashes of 2 are valid for cairo, so only the failed copy can be why none are set.
    const std::vector<jdouble> values(COUNT, 2.0);
    env->SetDoubleArrayRegion(dashes, 0, COUNT, values.data());
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(image);
    ::testing::internal::CaptureStdout();
    {
        // The size is that of the copy, 1,000 doubles of 8 bytes or 8,000 bytes. The block ends
        // the guard before the output is fetched and checked.
        const LargeNewFails heap(COUNT * sizeof(double));
        EXPECT_NO_THROW(Java_com_harlix_graphics_cairo_CairoGraphicsOutput_setDash(
                env, nullptr, graphics::addressOf(cr), dashes, 0));
    }
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find(" error] CairoGraphicsOutput.setDash: std::bad_alloc\n"), std::string::npos)
            << output;
    // The failure is told in the log alone, and Java sees no exception.
    EXPECT_EQ(takePendingJavaException(env), PendingJavaException{});
    // A new context has no dashes, so a count of 0 shows that it was left as it was. Its status is
    // checked as well because an error in a cairo context stays with it and stops all later
    // drawing.
    EXPECT_EQ(cairo_get_dash_count(cr), 0);
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
}

// What a native makes for Java and cannot make, for want of memory, is logged
// and handed out as 0: no C++ exception may leave for the virtual machine.
TEST(CairoBindingJniTest, ObjectsThatCannotBeMadeAreLoggedAndHandedOutAsZero) {
    JNIEnv* env = jniEnv();
    uint32_t pixels[4 * 4] = {};
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_font_face_t* face =
            cairo_toy_font_face_create("", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &identity, &identity, options);
    // Each row pairs the start of the expected log line with the call that should write it. The
    // std::function objects are built here, while memory can still be had, and capture by
    // reference, so the cairo objects above have to outlive the loop.
    const struct {
        const char* log;
        std::function<jlong()> make;
    } cases[] = {
            {"Error creating executor: ",
             [&] {
                 return Java_com_harlix_graphics_cairo_CairoGraphicsSystem_createNativeRenderCommandExecutor(
                         env, nullptr);
             }},
            {"Error creating off-screen image: ",
             [&] {
                 return Java_com_harlix_graphics_cairo_CairoBitmap_createNativeOffScreenImage(
                         env, nullptr, graphics::addressOf(pixels), 4, 4, 0);
             }},
            {"Error wrapping font face: ",
             [&] {
                 return Java_com_harlix_graphics_cairo_CairoFontFace_createNativeFontFace(
                         env, nullptr, graphics::addressOf(face));
             }},
            {"Error wrapping scaled font: ",
             [&] {
                 return Java_com_harlix_graphics_cairo_CairoScaledFont_createNativeScaledFont(
                         env, nullptr, graphics::addressOf(font));
             }},
            {"Error wrapping surface: ",
             [&] {
                 return Java_com_harlix_graphics_cairo_CairoSurface_createNativeSurface(
                         env, nullptr, graphics::addressOf(image));
             }},
    };
    for (const auto& [log, make] : cases) {
        // The checks are the same for each row, so the trace tells which one failed.
        SCOPED_TRACE(log);
        ::testing::internal::CaptureStdout();
        // Starting from -1 shows that the 0 checked below came from the native; a call that threw
        // would leave -1 here.
        jlong made = -1;
        {
            // The natives make small objects, so the size is 1 here, not that of one large copy.
            // Only the call itself runs under the guard.
            const LargeNewFails heap(1, 1);
            EXPECT_NO_THROW(made = make());
        }
        // Each round has to end its capture, as GoogleTest allows only one of standard output at a
        // time.
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(made, 0);
        // For the first row the line has to contain " error] Error creating executor:
        // std::bad_alloc". It is searched for, not compared whole, because the log puts more in
        // front.
        EXPECT_NE(output.find(std::string(" error] ") + log + "std::bad_alloc\n"), std::string::npos)
                << output;
        EXPECT_EQ(takePendingJavaException(env), PendingJavaException{});
    }
    cairo_scaled_font_destroy(font);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    cairo_surface_destroy(image);
}

TEST(CairoFreeTypeFontSystemJniTest, BytesThatAreNoFontAreReportedOnStandardError) {
    JNIEnv* env = jniEnv();
    LocalFrame frame(env);
    const char text[] = "no font";
    // sizeof counts the terminating zero, so the array has 8 bytes.
    jbyteArray bytes = env->NewByteArray(sizeof text);
    env->SetByteArrayRegion(bytes, 0, sizeof text, reinterpret_cast<const jbyte*>(text));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Java_com_harlix_graphics_cairo_freetype_CairoFreeTypeFontSystem_loadFontFaceWithData(
                      env, nullptr, bytes),
              0);
    // A null array is refused like bytes that are no font, with 0 and the same message.
    EXPECT_EQ(Java_com_harlix_graphics_cairo_freetype_CairoFreeTypeFontSystem_loadFontFaceWithData(
                      env, nullptr, nullptr),
              0);
    // The whole output is compared, so each of the two calls has to write its message once and
    // nothing else.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Could not create font face from data.\nCould not create font face from data.\n");
    // Java learns of the failure from the 0 alone.
    EXPECT_FALSE(env->ExceptionCheck());
}

}  // namespace
}  // namespace harlix::testing
