// Throwing a Java exception from a native: the class named, or nothing where
// that would hide what is already pending or leave a failed lookup in its
// place.

#include "windowing-system/graphics/core/JavaExceptions.h"

#include <gtest/gtest.h>

#include <string>

#include "jvm/EmbeddedJvm.h"

namespace {

using harlix::graphics::throwJavaException;
using harlix::testing::jniEnv;
using harlix::testing::takePendingException;

struct Throw {
    const char* name;
    // Thrown first, when not null.
    const char* alreadyPending;
    const char* className;
    // The class of the exception pending afterwards; empty when none is.
    std::string expected;
};

class JavaExceptionsTest : public ::testing::TestWithParam<Throw> {};

TEST_P(JavaExceptionsTest, LeavesTheExpectedExceptionPending) {
    JNIEnv* env = jniEnv();
    if (GetParam().alreadyPending != nullptr) {
        env->ThrowNew(env->FindClass(GetParam().alreadyPending), "already pending");
    }

    throwJavaException(env, GetParam().className, "thrown by the test");

    EXPECT_EQ(takePendingException(env), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
        Classes, JavaExceptionsTest,
        ::testing::Values(Throw{"KnownClass", nullptr, "java/lang/IllegalStateException",
                                "java.lang.IllegalStateException"},
                          Throw{"UnknownClass", nullptr, "com/harlix/NoSuchException", ""},
                          Throw{"AnotherPending", "java/lang/ArithmeticException",
                                "java/lang/IllegalStateException", "java.lang.ArithmeticException"}),
        [](const ::testing::TestParamInfo<Throw>& info) { return std::string(info.param.name); });

}  // namespace
