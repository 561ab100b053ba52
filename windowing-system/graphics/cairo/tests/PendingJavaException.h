#pragma once

#include <jni.h>

#include <ostream>
#include <string>

namespace harlix::testing {

// What a native left pending for Java: the exception's class, with dots, and
// its message. Both are empty when nothing is pending.
struct PendingJavaException {
    std::string className;
    std::string message;

    bool operator==(const PendingJavaException&) const = default;

    friend void PrintTo(const PendingJavaException& exception, std::ostream* out) {
        *out << (exception.className.empty() ? "no exception"
                                             : exception.className + ": " + exception.message);
    }
};

// Takes the pending exception, which is cleared.
PendingJavaException takePendingJavaException(JNIEnv* env);

// The binding's report of a cairo error, with cairo's text.
PendingJavaException cairoException(const char* message);

}  // namespace harlix::testing
