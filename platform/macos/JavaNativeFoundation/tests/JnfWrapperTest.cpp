// The wrapper of JNI functions: exceptions of the platform and of C++ become
// Java exceptions, and the body's autorelease pool is drained.

#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <gtest/gtest.h>
#include <standin/FoundationControl.h>

#include <stdexcept>

#include "JnfSupport.h"

namespace {

using harlix::testing::jniEnv;
using jnf_test::takeException;

TEST(JnfWrapperTest, AnswersTheBodysResult) {
    JNIEnv* env = jniEnv();

    EXPECT_EQ(JNFWrapNativeMethod(env, [] { return jint{42}; }), 42);
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST(JnfWrapperTest, APlatformExceptionBecomesARuntimeExceptionNamingIt) {
    JNIEnv* env = jniEnv();

    const jlong result = JNFWrapNativeMethod(
            env, []() -> jlong { throw ns::Exception(NSRangeException, "index 3 beyond bounds [0 .. 2]"); });

    EXPECT_EQ(result, 0);
    EXPECT_EQ(takeException(env),
              "java.lang.RuntimeException: NSRangeException: index 3 beyond bounds [0 .. 2]");
}

TEST(JnfWrapperTest, APendingJavaExceptionIsKept) {
    JNIEnv* env = jniEnv();

    JNFWrapNativeMethod(env, [env] {
        static const JNFClassInfo missing("com/harlix/Missing");
        missing.classRef(env);
    });

    EXPECT_EQ(takeException(env), "java.lang.NoClassDefFoundError: com/harlix/Missing");
}

TEST(JnfWrapperTest, AnyOtherCppExceptionBecomesARuntimeException) {
    JNIEnv* env = jniEnv();

    JNFWrapNativeMethod(env, [] { throw std::length_error("too long"); });

    EXPECT_EQ(takeException(env), "java.lang.RuntimeException: C++ exception: too long");
}

TEST(JnfWrapperTest, WhatTheBodyAutoreleasedIsFreedOnTheWayOut) {
    JNIEnv* env = jniEnv();
    const std::size_t liveBefore = standin::foundation::liveObjectCount();
    const unsigned openBefore = standin::foundation::openAutoreleasePools();

    JNFWrapNativeMethod(env, [liveBefore] {
        ns::NSString::stringWithUTF8String("autoreleased");
        EXPECT_EQ(standin::foundation::liveObjectCount(), liveBefore + 1);
    });
    EXPECT_EQ(standin::foundation::liveObjectCount(), liveBefore);

    JNFWrapNativeMethod(env, [] {
        ns::NSString::stringWithUTF8String("autoreleased");
        ns::AutoreleasePool::alloc()->init();
        throw ns::Exception(NSInvalidArgumentException, "left a pool open");
    });
    takeException(env);
    EXPECT_EQ(standin::foundation::liveObjectCount(), liveBefore);
    EXPECT_EQ(standin::foundation::openAutoreleasePools(), openBefore);
}

}  // namespace
