#include "JavaVm.h"

#include <dlfcn.h>

#include <atomic>

namespace jnf {

namespace {

std::atomic<JavaVM*> knownVm{nullptr};

// The library of the virtual machine is loaded by whoever made it; it is not
// a dependency of the stand-in, so that the stand-in loads without it.
JavaVM* createdJavaVm() {
    using GetCreatedJavaVMs = jint (*)(JavaVM**, jsize, jsize*);
    auto getCreated = reinterpret_cast<GetCreatedJavaVMs>(dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
    JavaVM* vm = nullptr;
    jsize count = 0;
    if (getCreated == nullptr || getCreated(&vm, 1, &count) != JNI_OK || count == 0) {
        return nullptr;
    }
    return vm;
}

}  // namespace

JavaVM* javaVm() {
    if (JavaVM* vm = knownVm.load()) {
        return vm;
    }
    JavaVM* vm = createdJavaVm();
    if (vm != nullptr) {
        knownVm.store(vm);
    }
    return vm;
}

void rememberJavaVm(JNIEnv* env) {
    if (knownVm.load() == nullptr) {
        JavaVM* vm = nullptr;
        if (env->GetJavaVM(&vm) == JNI_OK) {
            knownVm.store(vm);
        }
    }
}

}  // namespace jnf
