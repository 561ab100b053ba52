// The BLAKE3 binding called through its exported JNI functions with a real JNIEnv.

#include <blake3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "com_harlix_base_blake3_Blake3.h"
#include "jvm/EmbeddedJvm.h"

using harlix::testing::jniEnv;
using harlix::testing::takePendingException;

namespace {

std::atomic<bool> failNextNothrowNew{false};

}  // namespace

// Lets a test make the binding's allocation of a hasher fail.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (failNextNothrowNew.exchange(false)) {
        return nullptr;
    }
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

// The input of the published BLAKE3 test vectors: 0, 1, ..., 250, 0, 1, ...
std::vector<jbyte> vectorInput(size_t length) {
    std::vector<jbyte> input(length);
    for (size_t i = 0; i < length; ++i) {
        input[i] = static_cast<jbyte>(i % 251);
    }
    return input;
}

jbyteArray javaArray(JNIEnv* env, const std::vector<jbyte>& bytes) {
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), bytes.data());
    return array;
}

std::string hex(JNIEnv* env, jbyteArray digest) {
    static const char digits[] = "0123456789abcdef";
    std::vector<jbyte> bytes(env->GetArrayLength(digest));
    env->GetByteArrayRegion(digest, 0, static_cast<jsize>(bytes.size()), bytes.data());
    std::string text;
    for (jbyte b : bytes) {
        text += digits[static_cast<uint8_t>(b) >> 4];
        text += digits[static_cast<uint8_t>(b) & 15];
    }
    return text;
}

// The digest of bytes, computed by the BLAKE3 library directly.
std::string libraryDigest(const std::vector<jbyte>& bytes) {
    blake3_hasher hasher;
    blake3_hasher_init(&hasher);
    blake3_hasher_update(&hasher, bytes.data(), bytes.size());
    uint8_t out[BLAKE3_OUT_LEN];
    blake3_hasher_finalize(&hasher, out, BLAKE3_OUT_LEN);
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : out) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

const char* const EMPTY_DIGEST = "af1349b9f5f9a1a6a0404dea36dcc9499bcb25c9adc112b7cc9a93cae41f3262";

class Blake3Test : public ::testing::Test {
protected:
    void SetUp() override {
        env = jniEnv();
        context = Java_com_harlix_base_blake3_Blake3_createContext(env, nullptr);
        ASSERT_NE(context, 0);
    }
    void TearDown() override { Java_com_harlix_base_blake3_Blake3_releaseContext(env, nullptr, context); }

    void update(jbyteArray array, jint offset, jint length) {
        Java_com_harlix_base_blake3_Blake3_engineUpdate__J_3BII(env, nullptr, context, array, offset, length);
    }
    void update(jbyte value) {
        Java_com_harlix_base_blake3_Blake3_engineUpdate__JB(env, nullptr, context, value);
    }
    std::string digest() {
        return hex(env, Java_com_harlix_base_blake3_Blake3_engineDigest(env, nullptr, context));
    }

    JNIEnv* env = nullptr;
    jlong context = 0;
};

struct Vector {
    size_t length;
    const char* digest;
};

// Lengths around the 64-byte block and the 1024-byte chunk. The digests are the
// published BLAKE3 test vectors; those of 63, 64 and 65 bytes, which the
// published set lacks, were computed with b3sum (the Rust implementation).
const Vector VECTORS[] = {
        {0, EMPTY_DIGEST},
        {1, "2d3adedff11b61f14c886e35afa036736dcd87a74d27b5c1510225d0f592e213"},
        {63, "e9bc37a594daad83be9470df7f7b3798297c3d834ce80ba85d6e207627b7db7b"},
        {64, "4eed7141ea4a5cd4b788606bd23f46e212af9cacebacdc7d1f4c6dc7f2511b98"},
        {65, "de1e5fa0be70df6d2be8fffd0e99ceaa8eb6e8c93a63f2d8d1c30ecb6b263dee"},
        {1023, "10108970eeda3eb932baac1428c7a2163b0e924c9a9e25b35bba72b28f70bd11"},
        {1024, "42214739f095a406f3fc83deb889744ac00df831c10daa55189b5d121c855af7"},
        {1025, "d00278ae47eb27b34faecf67b4fe263f82d5412916c1ffd97c8cb7fb814b8444"},
        {2048, "e776b6028c7cd22a4d0ba182a8bf62205d2ef576467e838ed6f2529b85fba24a"},
        {102400, "bc3e3d41a1146b069abffad3c0d44860cf664390afce4d9661f7902e7943e085"},
};

class Blake3VectorTest : public Blake3Test, public ::testing::WithParamInterface<Vector> {};

TEST_P(Blake3VectorTest, DigestOfOneSliceInTheMiddleOfAnArray) {
    const Vector& vector = GetParam();
    std::vector<jbyte> bytes(3, jbyte{0x55});
    std::vector<jbyte> input = vectorInput(vector.length);
    bytes.insert(bytes.end(), input.begin(), input.end());
    bytes.push_back(0x55);
    update(javaArray(env, bytes), 3, static_cast<jint>(vector.length));
    EXPECT_EQ(takePendingException(env), "");
    EXPECT_EQ(digest(), vector.digest);
}

TEST_P(Blake3VectorTest, DigestOfUnevenPieces) {
    const Vector& vector = GetParam();
    jbyteArray array = javaArray(env, vectorInput(vector.length));
    jint fed = 0;
    for (jint piece = 1; fed < static_cast<jint>(vector.length); piece = piece * 3 + 1) {
        jint length = std::min(piece, static_cast<jint>(vector.length) - fed);
        update(array, fed, length);
        fed += length;
    }
    EXPECT_EQ(digest(), vector.digest);
}

INSTANTIATE_TEST_SUITE_P(PublishedVectors, Blake3VectorTest, ::testing::ValuesIn(VECTORS),
                         [](const auto& info) { return "length" + std::to_string(info.param.length); });

TEST_F(Blake3Test, BytesOneByOneEqualTheSameBytesAsOneSlice) {
    for (char c : std::string("abc")) {
        update(static_cast<jbyte>(c));
    }
    EXPECT_EQ(digest(), "6437b3ac38465133ffb63b75273a8db548c558465d79db03fd359c6cd5bd9d85");
}

TEST_F(Blake3Test, SliceFeedsExactlyItsElements) {
    update(javaArray(env, {10, 11, 2, 3, 4, 15, 16}), 2, 3);
    EXPECT_EQ(digest(), libraryDigest({2, 3, 4}));
}

TEST_F(Blake3Test, EmptySliceLeavesTheDigestUnchanged) {
    jbyteArray array = javaArray(env, {1, 2, 3});
    update(array, 0, 0);
    update(array, 3, 0);
    EXPECT_EQ(takePendingException(env), "");
    EXPECT_EQ(digest(), EMPTY_DIGEST);
}

TEST_F(Blake3Test, DigestNeitherResetsNorChangesTheState) {
    jbyteArray array = javaArray(env, vectorInput(64));
    update(array, 0, 63);
    std::string first = digest();
    EXPECT_EQ(digest(), first);
    update(array, 63, 1);
    EXPECT_EQ(digest(), "4eed7141ea4a5cd4b788606bd23f46e212af9cacebacdc7d1f4c6dc7f2511b98");
}

struct Bounds {
    const char* name;
    jint offset;
    jint length;
};

class Blake3BoundsTest : public Blake3Test, public ::testing::WithParamInterface<Bounds> {};

TEST_P(Blake3BoundsTest, SliceOutsideTheArrayThrowsAndFeedsNothing) {
    update(javaArray(env, std::vector<jbyte>(16, 7)), GetParam().offset, GetParam().length);
    EXPECT_EQ(takePendingException(env), "java.lang.ArrayIndexOutOfBoundsException");
    EXPECT_EQ(digest(), EMPTY_DIGEST);
}

// The array has 16 elements.
INSTANTIATE_TEST_SUITE_P(Slices, Blake3BoundsTest,
                         ::testing::Values(Bounds{"negativeOffset", -1, 1}, Bounds{"negativeLength", 0, -1},
                                           Bounds{"oneTooLong", 0, 17}, Bounds{"startsAtTheEnd", 16, 1},
                                           Bounds{"endWrapsIn32Bits", 1, 0x7FFFFFFF},
                                           Bounds{"offsetWrapsIn32Bits", 0x7FFFFFFF, 1}),
                         [](const auto& info) { return info.param.name; });

// The binding's JNI calls through a table of functions that watches the
// critical regions (a critical region holds off the garbage collector of the
// whole virtual machine) and passes every call on to the real environment.
// Entering the region numbered failingRegion (from 1) fails as it does when
// the virtual machine has no memory for it.
class WatchedCriticalRegions {
public:
    explicit WatchedCriticalRegions(JNIEnv* real, int failingRegion = 0)
        : mTable(*real->functions), mFailingRegion(failingRegion) {
        sReal = real;
        sWatching = this;
        mTable.GetArrayLength = [](JNIEnv*, jarray array) { return sReal->GetArrayLength(array); };
        mTable.GetPrimitiveArrayCritical = [](JNIEnv*, jarray array, jboolean* isCopy) -> void* {
            if (++sWatching->mRegions == sWatching->mFailingRegion) {
                sReal->ThrowNew(sReal->FindClass("java/lang/OutOfMemoryError"), "no memory for the region");
                return nullptr;
            }
            return sReal->GetPrimitiveArrayCritical(array, isCopy);
        };
        mTable.ReleasePrimitiveArrayCritical = [](JNIEnv*, jarray array, void* elements, jint mode) {
            sReal->ReleasePrimitiveArrayCritical(array, elements, mode);
        };
        mEnv.functions = &mTable;
    }

    JNIEnv* env() { return &mEnv; }
    int regions() const { return mRegions; }

private:
    static inline JNIEnv* sReal = nullptr;
    static inline WatchedCriticalRegions* sWatching = nullptr;
    JNINativeInterface_ mTable;
    JNIEnv mEnv{};
    int mFailingRegion;
    int mRegions = 0;
};

struct LongSliceCase {
    jint length;
    int regions;
};

class Blake3LongSliceTest : public Blake3Test, public ::testing::WithParamInterface<LongSliceCase> {};

// A long slice is hashed a mebibyte per critical region, not all in one.
TEST_P(Blake3LongSliceTest, IsHashedAMebibytePerCriticalRegion) {
    const std::vector<jbyte> input = vectorInput(static_cast<size_t>(GetParam().length) + 1);
    jbyteArray array = javaArray(env, input);
    WatchedCriticalRegions watched(env);

    Java_com_harlix_base_blake3_Blake3_engineUpdate__J_3BII(watched.env(), nullptr, context, array, 1,
                                                            GetParam().length);

    EXPECT_EQ(takePendingException(env), "");
    EXPECT_EQ(watched.regions(), GetParam().regions);
    EXPECT_EQ(digest(), libraryDigest(std::vector<jbyte>(input.begin() + 1, input.end())));
}

constexpr jint MEBIBYTE = 1 << 20;

INSTANTIATE_TEST_SUITE_P(Lengths, Blake3LongSliceTest,
                         ::testing::Values(LongSliceCase{MEBIBYTE, 1}, LongSliceCase{MEBIBYTE + 1, 2},
                                           LongSliceCase{5 * MEBIBYTE / 2, 3}),
                         [](const auto& info) { return "length" + std::to_string(info.param.length); });

// A slice whose second region cannot be entered leaves the state as it was,
// not with its first mebibyte fed.
TEST_F(Blake3Test, LongSliceThatFailsHalfwayFeedsNothing) {
    jbyteArray array = javaArray(env, vectorInput(2 * MEBIBYTE));
    WatchedCriticalRegions watched(env, 2);

    Java_com_harlix_base_blake3_Blake3_engineUpdate__J_3BII(watched.env(), nullptr, context, array, 0,
                                                            2 * MEBIBYTE);

    EXPECT_EQ(takePendingException(env), "java.lang.OutOfMemoryError");
    EXPECT_EQ(digest(), EMPTY_DIGEST);
}

TEST_F(Blake3Test, NullArrayThrowsNullPointerExceptionAndFeedsNothing) {
    update(nullptr, 0, 0);
    EXPECT_EQ(takePendingException(env), "java.lang.NullPointerException");
    EXPECT_EQ(digest(), EMPTY_DIGEST);
}

TEST(Blake3Handle, ZeroHandleIsRefusedWithIllegalStateException) {
    JNIEnv* env = jniEnv();
    jbyteArray array = javaArray(env, {1, 2, 3});

    Java_com_harlix_base_blake3_Blake3_engineUpdate__JB(env, nullptr, 0, 1);
    EXPECT_EQ(takePendingException(env), "java.lang.IllegalStateException");
    Java_com_harlix_base_blake3_Blake3_engineUpdate__J_3BII(env, nullptr, 0, array, 0, 3);
    EXPECT_EQ(takePendingException(env), "java.lang.IllegalStateException");
    EXPECT_EQ(Java_com_harlix_base_blake3_Blake3_engineDigest(env, nullptr, 0), nullptr);
    EXPECT_EQ(takePendingException(env), "java.lang.IllegalStateException");

    Java_com_harlix_base_blake3_Blake3_releaseContext(env, nullptr, 0);
    EXPECT_EQ(takePendingException(env), "");
}

TEST(Blake3Handle, FailedAllocationThrowsOutOfMemoryErrorAndReturnsZero) {
    JNIEnv* env = jniEnv();
    failNextNothrowNew = true;
    EXPECT_EQ(Java_com_harlix_base_blake3_Blake3_createContext(env, nullptr), 0);
    EXPECT_EQ(takePendingException(env), "java.lang.OutOfMemoryError");
}

}  // namespace
