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

#include <unistd.h>

#include "LiveCairoObjects.h"
#include "com_harlix_graphics_cairo_CairoGraphicsOutput.h"
#include "com_harlix_graphics_cairo_CairoScaledFont.h"
#include "jvm/EmbeddedJvm.h"
#include "windowing-system/graphics/core/GraphicsJniUtilities.h"

namespace harlix::testing {
namespace {

jstring text(JNIEnv* env) {
    return env->NewStringUTF("Level");
}

// Long enough to start Java, short enough to stop a child that hangs.
constexpr unsigned CHILD_SECONDS = 60;

struct QueryCase {
    const char* name;
    // What the answer must be an instance of.
    const char* answerClass;
    jobject (*query)(JNIEnv* env, const LiveCairoObjects& live);

    friend void PrintTo(const QueryCase& row, std::ostream* out) { *out << row.name; }
};

// Ends the process: with 0 when the query answered with an object of the
// row's class and left no Java exception, else with 1 and the reason.
[[noreturn]] void answerAndExit(const QueryCase& row) {
    alarm(CHILD_SECONDS);
    JNIEnv* env = jniEnv();
    if (graphics::class_com_harlix_graphics_TextExtents != nullptr) {
        std::fputs("the classes were looked up before the query\n", stderr);
        std::_Exit(1);
    }
    const LiveCairoObjects live;
    jobject answer = row.query(env, live);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        std::_Exit(1);
    }
    jclass answerClass = env->FindClass(row.answerClass);
    if (answerClass == nullptr) {
        env->ExceptionDescribe();
        std::_Exit(1);
    }
    if (answer == nullptr || !env->IsInstanceOf(answer, answerClass)) {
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
jobject convertedPoint(JNIEnv* env, const LiveCairoObjects& live) {
    cairo_translate(live.cairoContext(), 5, 7);
    jclass pointClass = env->FindClass("com/harlix/base/geom/DoublePoint");
    jmethodID make = pointClass != nullptr ? env->GetMethodID(pointClass, "<init>", "(DD)V") : nullptr;
    jfieldID x = make != nullptr ? env->GetFieldID(pointClass, "mX", "D") : nullptr;
    jfieldID y = x != nullptr ? env->GetFieldID(pointClass, "mY", "D") : nullptr;
    jobject point = y != nullptr ? env->NewObject(pointClass, make, 1.0, 2.0) : nullptr;
    // Whatever failed left its exception pending for answerAndExit.
    if (point == nullptr) {
        return nullptr;
    }
    Java_com_harlix_graphics_cairo_CairoGraphicsOutput_convertPositionToSurfacePosition(
            env, nullptr, live.context(), point);
    if (env->ExceptionCheck()) {
        return nullptr;
    }
    const bool moved = env->GetDoubleField(point, x) == 6 && env->GetDoubleField(point, y) == 9;
    return moved ? point : nullptr;
}

INSTANTIATE_TEST_SUITE_P(
        Queries, CairoQueryBeforeInitTest,
        ::testing::Values(
                QueryCase{"FontExtents", "com/harlix/graphics/FontExtents",
                          [](JNIEnv* env, const LiveCairoObjects& live) {
                              return Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getFontExtents(
                                      env, nullptr, live.context());
                          }},
                QueryCase{"TextExtents", "com/harlix/graphics/TextExtents",
                          [](JNIEnv* env, const LiveCairoObjects& live) {
                              return Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getTextExtents(
                                      env, nullptr, live.context(), text(env));
                          }},
                QueryCase{"ScaledFontExtents", "com/harlix/graphics/FontExtents",
                          [](JNIEnv* env, const LiveCairoObjects& live) {
                              return Java_com_harlix_graphics_cairo_CairoScaledFont_getFontExtents(
                                      env, nullptr, live.scaledFont());
                          }},
                QueryCase{"ScaledTextExtents", "com/harlix/graphics/TextExtents",
                          [](JNIEnv* env, const LiveCairoObjects& live) {
                              return Java_com_harlix_graphics_cairo_CairoScaledFont_getTextExtents(
                                      env, nullptr, live.scaledFont(), text(env));
                          }},
                QueryCase{"ClipBounds", "com/harlix/base/geom/DoubleRectangle",
                          [](JNIEnv* env, const LiveCairoObjects& live) {
                              return Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getClipBounds(
                                      env, nullptr, live.context());
                          }},
                QueryCase{"FloatClipBounds", "com/harlix/base/geom/FloatRectangle",
                          [](JNIEnv* env, const LiveCairoObjects& live) {
                              return Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getFloatClipBounds(
                                      env, nullptr, live.context());
                          }},
                QueryCase{"FillExtents", "com/harlix/base/geom/DoubleRectangle",
                          [](JNIEnv* env, const LiveCairoObjects& live) {
                              return Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getFillExtents(
                                      env, nullptr, live.context());
                          }},
                QueryCase{"StrokeExtents", "com/harlix/base/geom/DoubleRectangle",
                          [](JNIEnv* env, const LiveCairoObjects& live) {
                              return Java_com_harlix_graphics_cairo_CairoGraphicsOutput_getStrokeExtents(
                                      env, nullptr, live.context());
                          }},
                QueryCase{"ConvertedPosition", "com/harlix/base/geom/DoublePoint", convertedPoint}),
        [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace harlix::testing
