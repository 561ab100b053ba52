// JavaNativeFoundation's environments for threads that the virtual machine
// does not know, and its object wrapper.

#include <JavaNativeFoundation/JavaNativeFoundation.h>
#include <gtest/gtest.h>
#include <standin/FoundationControl.h>

#include <thread>

#include "JnfSupport.h"

namespace {

using harlix::testing::javaVm;
using harlix::testing::jniEnv;

bool isAttached() {
    JNIEnv* env = nullptr;
    return javaVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK;
}

// The Java thread object of the calling thread, as a global reference.
jobject javaThreadOf(JNIEnv* env) {
    jclass threadClass = env->FindClass("java/lang/Thread");
    jobject thread = env->CallStaticObjectMethod(
            threadClass, env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;"));
    EXPECT_FALSE(env->ExceptionCheck());
    return env->NewGlobalRef(thread);
}

bool isAlive(JNIEnv* env, jobject thread) {
    jclass threadClass = env->FindClass("java/lang/Thread");
    const jboolean alive = env->CallBooleanMethod(thread, env->GetMethodID(threadClass, "isAlive", "()Z"));
    EXPECT_FALSE(env->ExceptionCheck());
    return alive == JNI_TRUE;
}

TEST(JnfThreadTest, AnAttachedThreadGetsItsOwnEnvironment) {
    JNFThreadContext context = JNFThreadDetachImmediately;
    JNIEnv* env = JNFObtainEnv(&context);

    EXPECT_EQ(env, jniEnv());
    JNFReleaseEnv(env, &context);
    EXPECT_TRUE(isAttached()) << "a thread it did not attach stays attached";
}

TEST(JnfThreadTest, ThreadAttachedToBeDetachedAtOnceIsDetachedOnRelease) {
    bool attachedInside = false;
    bool attachedAfter = true;
    std::thread([&] {
        JNFThreadContext context = JNFThreadDetachImmediately;
        JNIEnv* env = JNFObtainEnv(&context);
        attachedInside = env != nullptr && isAttached();
        JNFReleaseEnv(env, &context);
        attachedAfter = isAttached();
    }).join();

    EXPECT_TRUE(attachedInside);
    EXPECT_FALSE(attachedAfter);
}

TEST(JnfThreadTest, ThreadAttachedToBeDetachedAtItsEndIsDetachedWhenItEnds) {
    jobject javaThread = nullptr;
    bool attachedAfterRelease = false;
    std::thread([&] {
        JNFThreadContext context = JNFThreadDetachOnThreadDeath;
        JNIEnv* env = JNFObtainEnv(&context);
        javaThread = javaThreadOf(env);
        JNFReleaseEnv(env, &context);
        attachedAfterRelease = isAttached();
    }).join();

    JNIEnv* env = jniEnv();
    EXPECT_TRUE(attachedAfterRelease);
    EXPECT_FALSE(isAlive(env, javaThread));
    env->DeleteGlobalRef(javaThread);
}

TEST(JnfThreadTest, AWrapperHoldsItsObjectAndLetsGoOfItOnAnyThread) {
    JNIEnv* env = jniEnv();
    jobject object = env->NewStringUTF("wrapped");
    ns::JNFJObjectWrapper* wrapper = nullptr;
    {
        ns::NSAutoreleasePool pool;
        wrapper = ns::retained(ns::JNFJObjectWrapper::wrapperWithJObject(object, env));
    }
    EXPECT_EQ(env->GetObjectRefType(wrapper->jObject()), JNIGlobalRefType);
    EXPECT_TRUE(env->IsSameObject(wrapper->jObject(), object));

    const std::size_t liveBefore = standin::foundation::liveObjectCount();
    bool attachedAfter = true;
    std::thread([&] {
        wrapper->release();
        attachedAfter = isAttached();
    }).join();
    EXPECT_EQ(standin::foundation::liveObjectCount(), liveBefore - 1);
    EXPECT_FALSE(attachedAfter);
}

}  // namespace
