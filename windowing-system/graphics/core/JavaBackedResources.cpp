#include "windowing-system/graphics/core/JavaBackedResources.h"

#include <atomic>

#include "base/core/Exceptions.h"
#include "windowing-system/graphics/core/JniBoundary.h"

using harlix::graphics::throwIfJavaThrew;

namespace {

JNIEnv* envOf(const harlix::graphics::JavaGlobalReference& reference) {
    JNIEnv* env = reference.currentEnv();
    if (env == nullptr) {
        throw base::core::RuntimeException("A Java object was called from a thread the JVM does not know");
    }
    return env;
}

// Looked up on first use and kept: the class belongs to the platform and stays loaded.
jmethodID getAsLongMethod(JNIEnv* env) {
    static std::atomic<jmethodID> getAsLong{nullptr};
    if (jmethodID known = getAsLong.load(std::memory_order_acquire)) {
        return known;
    }
    jclass supplierClass = env->FindClass("java/util/function/LongSupplier");
    throwIfJavaThrew(env, "Cannot find java.util.function.LongSupplier");
    jmethodID method = env->GetMethodID(supplierClass, "getAsLong", "()J");
    env->DeleteLocalRef(supplierClass);
    throwIfJavaThrew(env, "Cannot find getAsLong() of java.util.function.LongSupplier");
    getAsLong.store(method, std::memory_order_release);
    return method;
}

}  // namespace

harlix::graphics::NativeRenderCommandResource* NativeRenderCommandResourceSupplier::getResource() {
    JNIEnv* env = envOf(supplier);
    const jlong address = env->CallLongMethod(supplier.get(), getAsLongMethod(env));
    throwIfJavaThrew(env, "The resource supplier threw a Java exception");
    return reinterpret_cast<harlix::graphics::NativeRenderCommandResource*>(address);
}

void NativeRenderCommandJNIAsyncListener::taskCompleted() {
    JNIEnv* env = envOf(listener);
    jclass listenerClass = env->GetObjectClass(listener.get());
    jmethodID method = env->GetMethodID(listenerClass, "taskCompleted", "()V");
    env->DeleteLocalRef(listenerClass);
    throwIfJavaThrew(env, "The async listener has no method taskCompleted()");
    env->CallVoidMethod(listener.get(), method);
    throwIfJavaThrew(env, "The async listener threw a Java exception");
}
