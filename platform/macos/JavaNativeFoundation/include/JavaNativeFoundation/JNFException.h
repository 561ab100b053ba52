#pragma once

#include <Foundation/Foundation.h>
#include <jni.h>

#include <string>

#define JNF_STANDIN_EXPORT __attribute__((visibility("default")))

namespace ns {

// Raised when a JNI call made for native code left a Java exception pending
// (a class or member that cannot be found, an allocation that failed). The
// wrapper of JNI functions leaves that Java exception to reach Java.
class JNF_STANDIN_EXPORT JNFException : public Exception {
public:
    explicit JNFException(std::string reason);

    // Makes the exception pending in Java: a JNFException's own Java exception
    // is pending already; any other becomes a java/lang/RuntimeException with
    // the message "name: reason", unless a Java exception is pending already.
    static void throwToJava(JNIEnv* env, const Exception& exception);
};

}  // namespace ns
