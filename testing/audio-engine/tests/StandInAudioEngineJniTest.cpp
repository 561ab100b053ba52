// The natives of the engine's stand-in for Java, called through their exported
// JNI functions with a real JNIEnv: what they cannot make becomes a Java
// exception.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "com_harlix_standin_StandInAudioEngine.h"
#include "jvm/EmbeddedJvm.h"

using harlix::testing::jniEnv;
using harlix::testing::takePendingException;

namespace {

// On the thread that fails allocations: how many more succeed (-1: all).
thread_local int allocationsLeft = -1;

// The calling thread's allocations fail once `left` more have succeeded.
class FailingAllocations {
public:
    explicit FailingAllocations(int left) { allocationsLeft = left; }
    ~FailingAllocations() { allocationsLeft = -1; }
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};

}  // namespace

// Lets a test make the stand-in's allocations fail; the library's operator
// delete frees what this returns.
void* operator new(std::size_t size) {
    if (allocationsLeft != 0) {
        if (allocationsLeft > 0) {
            --allocationsLeft;
        }
        if (void* memory = std::malloc(size == 0 ? 1 : size)) {
            return memory;
        }
    }
    throw std::bad_alloc();
}

namespace {

jlong create(int channels, int oscilloscopeFrames) {
    return Java_com_harlix_standin_StandInAudioEngine_create(jniEnv(), nullptr, 48000, channels, 12,
                                                             oscilloscopeFrames, 1, JNI_FALSE);
}

TEST(StandInAudioEngineJni, MakesAnEngineOfSettingsItCanRun) {
    const jlong engine = create(2, 512);
    EXPECT_EQ(takePendingException(jniEnv()), "");
    ASSERT_NE(engine, 0);
    Java_com_harlix_standin_StandInAudioEngine_destroy(jniEnv(), nullptr, engine);
}

TEST(StandInAudioEngineJni, RefusesSettingsItCannotRunWith) {
    EXPECT_EQ(create(0, 512), 0);
    EXPECT_EQ(takePendingException(jniEnv()), "java.lang.IllegalArgumentException");
    EXPECT_EQ(create(2, 0), 0);
    EXPECT_EQ(takePendingException(jniEnv()), "java.lang.IllegalArgumentException");
}

class FailedAllocationTest : public ::testing::TestWithParam<int> {};

// The engine's own allocation fails, or the first of its blocks'.
TEST_P(FailedAllocationTest, IsReportedAsOutOfMemory) {
    jlong engine;
    {
        FailingAllocations failing(GetParam());
        engine = create(2, 512);
    }
    EXPECT_EQ(engine, 0);
    EXPECT_EQ(takePendingException(jniEnv()), "java.lang.OutOfMemoryError");
}

INSTANTIATE_TEST_SUITE_P(AllocationsBeforeTheFailure, FailedAllocationTest, ::testing::Values(0, 1));

}  // namespace
