#include "windowing-system/graphics/core/JavaGlobalReference.h"

namespace harlix::graphics {

JavaGlobalReference::JavaGlobalReference(JNIEnv* env, jobject object) : reference(env->NewGlobalRef(object)) {
    env->GetJavaVM(&vm);
}

JavaGlobalReference::~JavaGlobalReference() {
    if (reference == nullptr) {
        return;
    }
    if (JNIEnv* env = currentEnv()) {
        env->DeleteGlobalRef(reference);
        return;
    }
    // A native thread the virtual machine does not know: attached just for the release.
    JNIEnv* env = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        env->DeleteGlobalRef(reference);
        vm->DetachCurrentThread();
    }
}

JNIEnv* JavaGlobalReference::currentEnv() const {
    JNIEnv* env = nullptr;
    return vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK ? env : nullptr;
}

}  // namespace harlix::graphics
