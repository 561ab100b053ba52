// The binding's queries made before Java calls CairoGraphicsOutput.init, on
// the embedded Java virtual machine. The classes of the values they answer
// with are looked up once per process, so each query runs in a process of its
// own (a death test's, with a virtual machine of its own) where nothing has
// looked them up yet; a query that used them unresolved would end that
// process, and the test fails by what the process ended with.

#include <cairo.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "com_harlix_graphics_cairo_CairoGraphicsOutput.h"
#include "com_harlix_graphics_cairo_CairoScaledFont.h"
#include "jvm/EmbeddedJvm.h"
#include "windowing-system/graphics/cairo/CairoJniAddresses.h"
#include "windowing-system/graphics/core/GraphicsJniUtilities.h"

namespace harlix::testing {
namespace {

using graphics::addressOf;

// A 16 x 16 image, its context moved by (5, 7), and the toy font at 12 units.
class Drawing {
public:
    Drawing()
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16)),
          cr(cairo_create(surface)),
          face(cairo_toy_font_face_create("", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL)),
          options(cairo_font_options_create()) {
        cairo_translate(cr, 5, 7);
        cairo_matrix_t size;
        cairo_matrix_init_scale(&size, 12, 12);
        cairo_matrix_t identity;
        cairo_matrix_init_identity(&identity);
        font = cairo_scaled_font_create(face, &size, &identity, options);
    }
    ~Drawing() {
        cairo_scaled_font_destroy(font);
        cairo_font_options_destroy(options);
        cairo_font_face_destroy(face);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    jlong context() const { return addressOf(cr); }
    jlong scaledFont() const { return addressOf(font); }

private:
    cairo_surface_t* const surface;
    cairo_t* const cr;
    cairo_font_face_t* const face;
    cairo_font_options_t* const options;
    cairo_scaled_font_t* font = nullptr;
};

jstring text(JNIEnv* env) {
    return env->NewStringUTF("Level");
}

struct QueryCase {
    const char* name;
    // What the answer must be an instance of.
    const char* answerClass;
    jobject (*query)(JNIEnv* env, const Drawing& drawing);

    friend void PrintTo(const QueryCase& row, std::ostream* out) { *out << row.name; }
};

// Ends the process: with 0 when the query answered with an object of the
// row's class and left no Java exception, else with 1 and the reason.
[[noreturn]] void answerAndExit(const QueryCase& row) {
    JNIEnv* env = jniEnv();
    if (graphics::class_com_harlix_graphics_TextExtents != nullptr) {
        std::fputs("the classes were looked up before the query\n", stderr);
        std::_Exit(1);
    }
    const Drawing drawing;
    jobject answer = row.query(env, drawing);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        std::_Exit(1);
    }
    if (answer == nullptr || !env->IsInstanceOf(answer, env->FindClass(row.answerClass))) {
        std::fprintf(stderr, "the answer is no %s\n", row.answerClass);
        std::_Exit(1);
    }
    std::_Exit(0);
}

class CairoQueryBeforeInitTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(CairoQueryBeforeInitTest, AnswersWithItsJavaValue) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(answerAndExit(GetParam()), ::testing::ExitedWithCode(0), "");
}

// The point is moved by the context's translation; it is its own answer.
jobject convertedPoint(JNIEnv* env, const Drawing& drawing) {
    jclass pointClass = env->FindClass("com/harlix/base/geom/DoublePoint");
    jobject point = env->NewObject(pointClass, env->GetMethodID(pointClass, "<init>", "(DD)V"), 1.0, 2.0);
    Java_com_harlix_graphics_cairo_CairoGraphicsOutput_convertPositionToSurfacePosition(
            env, nullptr, drawing.context(), point);
    const bool moved = env->GetDoubleField(point, env->GetFieldID(pointClass, "mX", "D")) == 6 &&
                       env->GetDoubleField(point, env->GetFieldID(pointClass, "mY", "D")) == 9;
    return moved ? point : nullptr;
}

INSTANTIATE_TEST_SUITE_P(
        Queries, CairoQueryBeforeInitTest,
        ::testing::Values(
                QueryCase{"FontExtents", "com/harlix/graphics/FontExtents",
                          [](JNIEnv* env, const Drawing& drawing) {
                              return Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getFontExtents(
                                      env, nullptr, drawing.context());
                          }},
                QueryCase{"TextExtents", "com/harlix/graphics/TextExtents",
                          [](JNIEnv* env, const Drawing& drawing) {
                              return Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getTextExtents(
                                      env, nullptr, drawing.context(), text(env));
                          }},
                QueryCase{"ScaledFontExtents", "com/harlix/graphics/FontExtents",
                          [](JNIEnv* env, const Drawing& drawing) {
                              return Java_com_harlix_graphics_cairo_CairoScaledFont_getFontExtents(
                                      env, nullptr, drawing.scaledFont());
                          }},
                QueryCase{"ScaledTextExtents", "com/harlix/graphics/TextExtents",
                          [](JNIEnv* env, const Drawing& drawing) {
                              return Java_com_harlix_graphics_cairo_CairoScaledFont_getTextExtents(
                                      env, nullptr, drawing.scaledFont(), text(env));
                          }},
                QueryCase{"ClipBounds", "com/harlix/base/geom/DoubleRectangle",
                          [](JNIEnv* env, const Drawing& drawing) {
                              return Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getClipBounds(
                                      env, nullptr, drawing.context());
                          }},
                QueryCase{"FloatClipBounds", "com/harlix/base/geom/FloatRectangle",
                          [](JNIEnv* env, const Drawing& drawing) {
                              return Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getFloatClipBounds(
                                      env, nullptr, drawing.context());
                          }},
                QueryCase{"FillExtents", "com/harlix/base/geom/DoubleRectangle",
                          [](JNIEnv* env, const Drawing& drawing) {
                              return Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getFillExtents(
                                      env, nullptr, drawing.context());
                          }},
                QueryCase{"StrokeExtents", "com/harlix/base/geom/DoubleRectangle",
                          [](JNIEnv* env, const Drawing& drawing) {
                              return Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getStrokeExtents(
                                      env, nullptr, drawing.context());
                          }},
                QueryCase{"ConvertedPosition", "com/harlix/base/geom/DoublePoint", convertedPoint}),
        [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harlix::testing
