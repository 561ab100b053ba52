// The one-time JNI lookups: in this process for the objects they make, and in
// a probe process for what a whole process sees.

#include "windowing-system/graphics/core/GraphicsJniUtilities.h"

#include <gtest/gtest.h>

#include <string>

#include "jvm/EmbeddedJvm.h"
#include "paths/BuildPaths.h"
#include "process/ChildProcess.h"

namespace {

using harlix::testing::jniEnv;
using harlix::testing::occurrences;
using harlix::testing::runProcess;

double doubleField(JNIEnv* env, jobject object, const char* name) {
    jclass javaClass = env->GetObjectClass(object);
    const double value = env->GetDoubleField(object, env->GetFieldID(javaClass, name, "D"));
    env->DeleteLocalRef(javaClass);
    return value;
}

TEST(GraphicsJniUtilities, TextExtentsCarryTheSixValuesInOrder) {
    JNIEnv* env = jniEnv();
    harlix::graphics::initGraphicsJniUtilities(env);
    jobject extents = harlix::graphics::createJavaTextExtents(env, 1, 2, 3, 4, 5, 6);
    ASSERT_NE(extents, nullptr);
    EXPECT_EQ(doubleField(env, extents, "xBearing"), 1);
    EXPECT_EQ(doubleField(env, extents, "yBearing"), 2);
    EXPECT_EQ(doubleField(env, extents, "width"), 3);
    EXPECT_EQ(doubleField(env, extents, "height"), 4);
    EXPECT_EQ(doubleField(env, extents, "xAdvance"), 5);
    EXPECT_EQ(doubleField(env, extents, "yAdvance"), 6);
}

TEST(GraphicsJniUtilities, ResolvesOncePerProcess) {
    const auto result = runProcess({GRAPHICS_JNI_PROBE, HARLIX_JAR});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(occurrences(result.out, " info] resolving Harlix Graphics JNI\n"), 1) << result.out;
    EXPECT_EQ(occurrences(result.out, " info] successfuly resolved Harlix Graphics JNI\n"), 1) << result.out;
}

TEST(GraphicsJniUtilities, AMissingClassEndsTheProcessWithStatus1) {
    const auto result = runProcess({GRAPHICS_JNI_PROBE, "/nonexistent"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.out.find(" fatal] could not find JNI Java class com/harlix/base/geom/DoubleRectangle\n"),
              std::string::npos)
            << result.out;
    EXPECT_NE(result.err.find("java.lang.NoClassDefFoundError: com/harlix/base/geom/DoubleRectangle"),
              std::string::npos)
            << result.err;
    EXPECT_EQ(occurrences(result.out, "successfuly resolved"), 0);
}

}  // namespace
