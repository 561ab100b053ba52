#include <JavaNativeFoundation/JNFJNI.h>
#include <JavaNativeFoundation/JNFJObjectWrapper.h>
#include <JavaNativeFoundation/JNFThread.h>

namespace ns {

JNFJObjectWrapper::JNFJObjectWrapper(jobject object, JNIEnv* env) : mObject(JNFNewGlobalRef(env, object)) {}

JNFJObjectWrapper::~JNFJObjectWrapper() {
    JNFThreadContext context = JNFThreadDetachImmediately;
    if (JNIEnv* env = JNFObtainEnv(&context)) {
        JNFDeleteGlobalRef(env, mObject);
        JNFReleaseEnv(env, &context);
    }
}

JNFJObjectWrapper* JNFJObjectWrapper::wrapperWithJObject(jobject object, JNIEnv* env) {
    return autoreleased(new JNFJObjectWrapper(object, env));
}

}  // namespace ns
