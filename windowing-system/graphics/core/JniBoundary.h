#pragma once

#include <jni.h>

#include <exception>

#include "base/core/Debug.h"
#include "base/core/Exceptions.h"
#include "base/core/Log.h"
#include "base/core/StringBuilder.h"

namespace harlix::graphics {

// Runs the body of a JNI function. Errors of the system, an assertion the user
// chose to throw, and a failed allocation are logged as "<context><message>"
// at error severity: nothing but a Java exception may cross into the JVM.
// After a call into Java: a Java exception ends what the system was doing
// with a RuntimeException saying what failed, while the Java exception stays
// pending for the Java caller, which sees it when the JNI function returns.
// No further JNI call may be made while it is pending.
inline void throwIfJavaThrew(JNIEnv* env, const char* what) {
    if (env->ExceptionCheck()) {
        throw base::core::RuntimeException(what);
    }
}

template <class Body>
void runLoggingErrors(const char* context, Body&& body) {
    try {
        body();
    } catch (const base::core::Exception& error) {
        base::core::logError(base::core::StringBuilder(context) + error.getMessage());
    } catch (const base::core::AssertionFailedException& error) {
        base::core::logError(base::core::StringBuilder(context) + error.getMessage());
    } catch (const std::exception& error) {
        base::core::logError(base::core::StringBuilder(context) + error.what());
    }
}

// Makes an object for Java and hands it over as its address: 0, with the error
// logged as runLoggingErrors logs it, when making it fails.
template <class Make>
jlong addressLoggingErrors(const char* context, Make&& make) {
    jlong address = 0;
    runLoggingErrors(context, [&] { address = reinterpret_cast<jlong>(make()); });
    return address;
}

}  // namespace harlix::graphics
