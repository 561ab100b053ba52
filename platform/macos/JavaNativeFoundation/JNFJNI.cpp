#include <JavaNativeFoundation/JNFJNI.h>
#include <standin/JavaNativeFoundationControl.h>

#include <atomic>
#include <string>

#include "JavaVm.h"

jclass JNFClassInfo::classRef(JNIEnv* env) const {
    if (jclass known = mClass.load()) {
        return known;
    }
    jclass local = env->FindClass(mName);
    if (local == nullptr) {
        throw ns::JNFException(std::string("no class ") + mName);
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    // Another thread may have looked it up meanwhile: keep the first.
    jclass expected = nullptr;
    if (!mClass.compare_exchange_strong(expected, global)) {
        env->DeleteGlobalRef(global);
        return expected;
    }
    return global;
}

void* JNFMemberInfo::resolve(JNIEnv* env, bool isMethod) const {
    if (void* known = mId.load()) {
        return known;
    }
    jclass owner = mOwner.classRef(env);
    void* id = isMethod ? static_cast<void*>(env->GetMethodID(owner, mName, mSignature))
                        : static_cast<void*>(env->GetFieldID(owner, mName, mSignature));
    if (id == nullptr) {
        throw ns::JNFException(std::string("no member ") + mOwner.name() + "." + mName + " " + mSignature);
    }
    mId.store(id);
    return id;
}

jmethodID JNFMemberInfo::methodID(JNIEnv* env) const {
    return static_cast<jmethodID>(resolve(env, true));
}

jfieldID JNFMemberInfo::fieldID(JNIEnv* env) const {
    return static_cast<jfieldID>(resolve(env, false));
}

jint JNFGetIntField(JNIEnv* env, jobject object, const JNFMemberInfo& field) {
    return env->GetIntField(object, field.fieldID(env));
}

jfloat JNFGetFloatField(JNIEnv* env, jobject object, const JNFMemberInfo& field) {
    return env->GetFloatField(object, field.fieldID(env));
}

namespace {

template <typename Array>
Array madeOrRaised(Array array, const char* what) {
    if (array == nullptr) {
        throw ns::JNFException(std::string("cannot make ") + what);
    }
    return array;
}

}  // namespace

jobjectArray JNFNewObjectArray(JNIEnv* env, const JNFClassInfo& elementClass, jsize length) {
    return madeOrRaised(env->NewObjectArray(length, elementClass.classRef(env), nullptr), "an object array");
}

jintArray JNFNewIntArray(JNIEnv* env, jsize length) {
    return madeOrRaised(env->NewIntArray(length), "an int array");
}

jbyteArray JNFNewByteArray(JNIEnv* env, jsize length) {
    return madeOrRaised(env->NewByteArray(length), "a byte array");
}

namespace {

std::atomic<long> globalRefCount{0};

}  // namespace

jobject JNFNewGlobalRef(JNIEnv* env, jobject object) {
    jnf::rememberJavaVm(env);
    jobject globalRef = env->NewGlobalRef(object);
    if (globalRef != nullptr) {
        ++globalRefCount;
    }
    return globalRef;
}

void JNFDeleteGlobalRef(JNIEnv* env, jobject globalRef) {
    if (globalRef != nullptr) {
        env->DeleteGlobalRef(globalRef);
        --globalRefCount;
    }
}

long standin::jnf::globalRefsHeld() {
    return globalRefCount.load();
}

void* JNFNativeMethodEnter() {
    return ns::AutoreleasePool::alloc()->init();
}

void JNFNativeMethodExit(void* token) {
    static_cast<ns::AutoreleasePool*>(token)->drain();
}
