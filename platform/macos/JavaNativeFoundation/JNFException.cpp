#include <JavaNativeFoundation/JNFException.h>

namespace ns {

JNFException::JNFException(std::string reason) : Exception("JNFException", std::move(reason)) {}

void JNFException::throwToJava(JNIEnv* env, const Exception& exception) {
    if (env->ExceptionCheck()) {
        return;
    }
    jclass runtimeException = env->FindClass("java/lang/RuntimeException");
    if (runtimeException == nullptr) {
        return;
    }
    env->ThrowNew(runtimeException, exception.what());
    env->DeleteLocalRef(runtimeException);
}

}  // namespace ns
