#pragma once

#include <jni.h>

#include "windowing-system/graphics/core/JavaGlobalReference.h"
#include "windowing-system/graphics/core/NativeRenderCommandResource.h"

// Resources that stand for Java objects. A Java exception raised in a call
// into Java stops the command stream with a core exception and stays pending
// for the Java caller of the stream.

// An id whose resource Java chooses each time a command names it: the value of
// a java.util.function.LongSupplier is the address of that resource, which the
// executor does not own.
class NativeRenderCommandResourceSupplier : public harlix::graphics::NativeRenderCommandResource {
public:
    NativeRenderCommandResourceSupplier(JNIEnv* env, jobject supplier) : supplier(env, supplier) {}

    // Null when the supplier returns 0.
    harlix::graphics::NativeRenderCommandResource* getResource() override;

private:
    harlix::graphics::JavaGlobalReference supplier;
};

// Calls taskCompleted() of a Java object.
class NativeRenderCommandJNIAsyncListener : public harlix::graphics::NativeRenderCommandAsyncListener {
public:
    NativeRenderCommandJNIAsyncListener(JNIEnv* env, jobject listener) : listener(env, listener) {}

    void taskCompleted() override;

private:
    harlix::graphics::JavaGlobalReference listener;
};
