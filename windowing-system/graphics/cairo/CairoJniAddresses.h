#pragma once

#include <jni.h>

#include <cstdint>

// Every native object crosses JNI as its address in a Java long.
namespace harlix::graphics {

inline jlong addressOf(const void* object) {
    return static_cast<jlong>(reinterpret_cast<intptr_t>(object));
}

template <class T>
T* fromAddress(jlong address) {
    return reinterpret_cast<T*>(static_cast<intptr_t>(address));
}

}  // namespace harlix::graphics
