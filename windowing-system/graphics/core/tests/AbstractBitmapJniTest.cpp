// The natives of AbstractBitmap pass Java's buffers and values to the core
// library's pixel routines, after checking the buffers against the sizes.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "com_harlix_graphics_AbstractBitmap.h"
#include "jvm/EmbeddedJvm.h"

namespace {

using harlix::testing::jniEnv;
using harlix::testing::takePendingException;

// The buffer wraps the memory without copying it, so the vector behind it has to outlive the call
// and keep its storage. The size is what Java sees as the capacity, which lets a test declare less
// than the vector holds.
jobject directBuffer(JNIEnv* env, void* memory, size_t size) {
    return env->NewDirectByteBuffer(memory, static_cast<jlong>(size));
}

jshortArray kernelOf(JNIEnv* env, std::vector<jshort> values) {
    jshortArray kernel = env->NewShortArray(static_cast<jsize>(values.size()));
    env->SetShortArrayRegion(kernel, 0, static_cast<jsize>(values.size()), values.data());
    return kernel;
}

// Calls the natives directly as C functions, with null for the class argument, and reads a refusal
// from the exception left pending.
class AbstractBitmapJniTest : public ::testing::Test {
protected:
    // A 3 x 2 plane in rows of 4 bytes: the padding byte is never written.
    void convolute(jobject destination, jobject source, jshortArray kernel, jint kernelWidth,
                   jint kernelHeight) {
        Java_com_harlix_graphics_AbstractBitmap_convolute(env, nullptr, destination, source, 3, 2, 4,
                                                          kernelWidth, kernelHeight, 8, kernel, 1, 0, 0,
                                                          1.0f);
    }

    JNIEnv* env = jniEnv();
    // The 0xEE in the padding would show up in the zeroed destination if a row were copied by its
    // stride instead of its width.
    std::vector<uint8_t> source = {10, 20, 30, 0xEE, 40, 50, 60, 0xEE};
    std::vector<uint8_t> destination = std::vector<uint8_t>(8, 0);
};

TEST_F(AbstractBitmapJniTest, ConvoluteWithAnIdentityKernelCopiesThePlane) {
    // 256 / 2^8: each output byte is its source byte.
    convolute(directBuffer(env, destination.data(), 8), directBuffer(env, source.data(), 8),
              kernelOf(env, {256}), 1, 1);
    EXPECT_EQ(takePendingException(env), "");
    EXPECT_EQ(destination, (std::vector<uint8_t>{10, 20, 30, 0, 40, 50, 60, 0}));
}

// Source and destination overlap in one row: copying from left to right in place would smear the
// first pixel into {1, 1, 1, 1}. The pixel uncovered on the left keeps its old value.
TEST_F(AbstractBitmapJniTest, ShiftAreaMovesThePixels) {
    std::vector<int32_t> pixels = {1, 2, 3, 4};
    Java_com_harlix_graphics_AbstractBitmap_shiftArea(env, nullptr, directBuffer(env, pixels.data(), 16), 1,
                                                      0, 4, 1, 4, 1);
    EXPECT_EQ(takePendingException(env), "");
    EXPECT_EQ(pixels, (std::vector<int32_t>{1, 1, 2, 3}));
}

// A 3 x 1 kernel needs three values and gets two. The untouched destination shows that the check
// comes before any writing.
TEST_F(AbstractBitmapJniTest, AKernelShorterThanItsSizeIsRefused) {
    convolute(directBuffer(env, destination.data(), 8), directBuffer(env, source.data(), 8),
              kernelOf(env, {256, 0}), 3, 1);
    EXPECT_EQ(takePendingException(env), "java.lang.IllegalArgumentException");
    EXPECT_EQ(destination, std::vector<uint8_t>(8, 0));
}

// The last row needs no padding, so 7 bytes would do and 6 are one short. In the second call, 12
// bytes hold three of the four pixels. The first exception has to be taken before more JNI calls
// are made.
TEST_F(AbstractBitmapJniTest, BuffersSmallerThanThePlaneAreRefused) {
    // The plane spans 4 + 3 bytes.
    convolute(directBuffer(env, destination.data(), 6), directBuffer(env, source.data(), 8),
              kernelOf(env, {256}), 1, 1);
    EXPECT_EQ(takePendingException(env), "java.lang.IllegalArgumentException");
    std::vector<int32_t> pixels = {1, 2, 3, 4};
    Java_com_harlix_graphics_AbstractBitmap_shiftArea(env, nullptr, directBuffer(env, pixels.data(), 12), 1,
                                                      0, 4, 1, 4, 1);
    EXPECT_EQ(takePendingException(env), "java.lang.IllegalArgumentException");
    EXPECT_EQ(pixels, (std::vector<int32_t>{1, 2, 3, 4}));
}

// A buffer from allocate lives on the Java heap and has no direct address. Its 16 bytes exceed the
// plane's 7, so size can't be the reason for the refusal.
TEST_F(AbstractBitmapJniTest, HeapBuffersAreRefused) {
    jclass byteBuffer = env->FindClass("java/nio/ByteBuffer");
    jobject heap = env->CallStaticObjectMethod(
            byteBuffer, env->GetStaticMethodID(byteBuffer, "allocate", "(I)Ljava/nio/ByteBuffer;"), 16);
    // An exception left by the lookup or the allocation would otherwise be mistaken for the
    // refusal.
    ASSERT_FALSE(env->ExceptionCheck());
    convolute(heap, directBuffer(env, source.data(), 8), kernelOf(env, {256}), 1, 1);
    EXPECT_EQ(takePendingException(env), "java.lang.IllegalArgumentException");
}

}  // namespace
