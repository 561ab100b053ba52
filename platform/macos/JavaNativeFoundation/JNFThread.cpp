#include <JavaNativeFoundation/JNFThread.h>

#include "JavaVm.h"

namespace {

// Noted in the context by JNFObtainEnv: it attached the thread.
constexpr JNFThreadContext ATTACHED_HERE = 1u << 31;

// Detaches the thread when it ends, if JNFObtainEnv attached it to be
// detached then. Runs before the virtual machine's own end-of-thread work.
struct DetachAtThreadEnd {
    JavaVM* vm = nullptr;
    ~DetachAtThreadEnd() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};

thread_local DetachAtThreadEnd detachAtThreadEnd;

}  // namespace

JNIEnv* JNFObtainEnv(JNFThreadContext* context) {
    *context &= ~ATTACHED_HERE;
    JavaVM* vm = jnf::javaVm();
    if (vm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
        return env;
    }
    const jint attached = (*context & JNFThreadAttachAsDaemon) != 0
                                  ? vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr)
                                  : vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    if (attached != JNI_OK) {
        return nullptr;
    }
    *context |= ATTACHED_HERE;
    if ((*context & JNFThreadDetachOnThreadDeath) != 0) {
        detachAtThreadEnd.vm = vm;
    }
    return env;
}

void JNFReleaseEnv(JNIEnv*, JNFThreadContext* context) {
    if ((*context & ATTACHED_HERE) != 0 && (*context & JNFThreadDetachImmediately) != 0) {
        jnf::javaVm()->DetachCurrentThread();
        *context &= ~ATTACHED_HERE;
    }
}
