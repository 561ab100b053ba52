// The native side of com.harlix.base.blake3.Blake3: one BLAKE3 hasher per Java
// object, handed over as its address. The library keeps no state of its own.

#include <blake3.h>

#include <algorithm>
#include <cstdint>
#include <new>

#include "com_harlix_base_blake3_Blake3.h"

namespace {

// While a thread is in a critical region of an array, the garbage collector of
// the whole virtual machine waits (hashing 1 GiB in one would hold it off for
// about a quarter of a second): a long slice is hashed a piece at a time, each
// in a region of its own.
constexpr jint CRITICAL_PIECE_BYTES = 1 << 20;

void throwJava(JNIEnv* env, const char* className, const char* message) {
    jclass exceptionClass = env->FindClass(className);
    if (exceptionClass != nullptr) {
        env->ThrowNew(exceptionClass, message);
        env->DeleteLocalRef(exceptionClass);
    }
}

// A handle of 0 is what a failed createContext returned: refuse it rather than crash.
blake3_hasher* hasherOf(JNIEnv* env, jlong context) {
    if (context == 0) {
        throwJava(env, "java/lang/IllegalStateException", "BLAKE3 context is not allocated");
        return nullptr;
    }
    return reinterpret_cast<blake3_hasher*>(context);
}

}  // namespace

JNIEXPORT jlong JNICALL Java_com_harlix_base_blake3_Blake3_createContext(JNIEnv* env, jclass) {
    auto* hasher = new (std::nothrow) blake3_hasher;
    if (hasher == nullptr) {
        throwJava(env, "java/lang/OutOfMemoryError", "cannot allocate a BLAKE3 context");
        return 0;
    }
    blake3_hasher_init(hasher);
    return reinterpret_cast<jlong>(hasher);
}

JNIEXPORT void JNICALL Java_com_harlix_base_blake3_Blake3_releaseContext(JNIEnv*, jclass, jlong context) {
    delete reinterpret_cast<blake3_hasher*>(context);
}

JNIEXPORT void JNICALL Java_com_harlix_base_blake3_Blake3_engineUpdate__JB(JNIEnv* env, jclass, jlong context,
                                                                           jbyte input) {
    blake3_hasher* hasher = hasherOf(env, context);
    if (hasher == nullptr) {
        return;
    }
    auto byte = static_cast<uint8_t>(input);
    blake3_hasher_update(hasher, &byte, 1);
}

JNIEXPORT void JNICALL Java_com_harlix_base_blake3_Blake3_engineUpdate__J_3BII(JNIEnv* env, jclass,
                                                                               jlong context,
                                                                               jbyteArray input, jint offset,
                                                                               jint length) {
    blake3_hasher* hasher = hasherOf(env, context);
    if (hasher == nullptr) {
        return;
    }
    if (input == nullptr) {
        throwJava(env, "java/lang/NullPointerException", "input array is null");
        return;
    }
    // In 64 bits: offset + length must not wrap past the array's end.
    if (offset < 0 || length < 0 || int64_t{offset} + length > env->GetArrayLength(input)) {
        throwJava(env, "java/lang/ArrayIndexOutOfBoundsException", "offset or length outside the array");
        return;
    }
    if (length == 0) {
        return;
    }
    // A slice of more than one piece is hashed into a copy of the state, which
    // replaces the state only once every piece is in: a failure on the way
    // leaves the state as it was.
    blake3_hasher work;
    blake3_hasher* target = hasher;
    if (length > CRITICAL_PIECE_BYTES) {
        work = *hasher;
        target = &work;
    }
    for (jint done = 0; done < length;) {
        const jint piece = std::min(length - done, CRITICAL_PIECE_BYTES);
        // The critical form reads the array in place; the elements form would
        // copy the whole array (not only the slice) on every call.
        auto* elements = static_cast<const uint8_t*>(env->GetPrimitiveArrayCritical(input, nullptr));
        if (elements == nullptr) {
            return;
        }
        blake3_hasher_update(target, elements + offset + done, static_cast<size_t>(piece));
        env->ReleasePrimitiveArrayCritical(input, const_cast<uint8_t*>(elements), JNI_ABORT);
        done += piece;
    }
    if (target == &work) {
        *hasher = work;
    }
}

JNIEXPORT jbyteArray JNICALL Java_com_harlix_base_blake3_Blake3_engineDigest(JNIEnv* env, jclass,
                                                                             jlong context) {
    const blake3_hasher* hasher = hasherOf(env, context);
    if (hasher == nullptr) {
        return nullptr;
    }
    jbyteArray digest = env->NewByteArray(BLAKE3_OUT_LEN);
    if (digest == nullptr) {
        return nullptr;
    }
    uint8_t out[BLAKE3_OUT_LEN];
    // Finalizing leaves the state as it was: more input continues the same message.
    blake3_hasher_finalize(hasher, out, BLAKE3_OUT_LEN);
    env->SetByteArrayRegion(digest, 0, BLAKE3_OUT_LEN, reinterpret_cast<const jbyte*>(out));
    return digest;
}
