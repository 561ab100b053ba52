#pragma once

#include <cairo.h>
#include <jni.h>

#include <functional>
#include <type_traits>
#include <utility>

#include "windowing-system/graphics/cairo/CairoJniAddresses.h"

// Java holds every cairo object as a handle, its address in a long. A handle
// of 0 names no object: it is what a loader or creator gives back when it
// fails, and cairo, handed it as the object to work on, would dereference it
// and end the process. So the natives refuse 0 with a NullPointerException
// naming the object, and do nothing else. A handle that Java has already
// released cannot be told from a live one here: not using it again is Java's
// part.
namespace harlix::graphics {

template <class T>
struct CairoObject;

template <>
struct CairoObject<cairo_t> {
    static constexpr const char* name = "cairo context";
};

template <>
struct CairoObject<cairo_surface_t> {
    static constexpr const char* name = "cairo surface";
};

template <>
struct CairoObject<cairo_pattern_t> {
    static constexpr const char* name = "cairo pattern";
};

template <>
struct CairoObject<cairo_font_options_t> {
    static constexpr const char* name = "cairo font options";
};

template <>
struct CairoObject<cairo_font_face_t> {
    static constexpr const char* name = "cairo font face";
};

template <>
struct CairoObject<cairo_scaled_font_t> {
    static constexpr const char* name = "cairo scaled font";
};

void throwZeroHandle(JNIEnv* env, const char* object);

// Uses the object the handle names and returns what use returns; for a handle
// of 0, returns a zero result (0, false, null) with the exception pending.
template <class T, class Use>
auto withObject(JNIEnv* env, jlong handle, Use&& use) {
    using Result = std::invoke_result_t<Use, T*>;
    if (handle == 0) {
        throwZeroHandle(env, CairoObject<std::remove_const_t<T>>::name);
        return Result();
    }
    return std::invoke(std::forward<Use>(use), fromAddress<T>(handle));
}

// One cairo call on the object the handle names, with the arguments after it.
template <class T, class Result, class... Parameters, class... Arguments>
Result callOn(JNIEnv* env, jlong handle, Result (*call)(T*, Parameters...), Arguments... arguments) {
    return withObject<T>(env, handle, [&](T* object) { return call(object, arguments...); });
}

// Releasing 0 releases nothing, as free does.
template <class T>
void releaseObject(jlong handle, void (*release)(T*)) {
    if (handle != 0) {
        release(fromAddress<T>(handle));
    }
}

}  // namespace harlix::graphics
