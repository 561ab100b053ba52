#include "jvm/EmbeddedJvm.h"

#include <cstdlib>
#include <stdexcept>

namespace harlix::testing {

namespace {

JavaVM* theVm = nullptr;

}  // namespace

void createJavaVm(const std::string& classPath, const std::vector<std::string>& options) {
    if (theVm != nullptr) {
        throw std::runtime_error("the Java virtual machine exists already");
    }
    unsetenv("JAVA_TOOL_OPTIONS");
    unsetenv("_JAVA_OPTIONS");

    std::vector<std::string> all{"-Djava.class.path=" + classPath};
    all.insert(all.end(), options.begin(), options.end());
    std::vector<JavaVMOption> vmOptions(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        vmOptions[i].optionString = all[i].data();
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_21;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;

    JNIEnv* env = nullptr;
    jint result = JNI_CreateJavaVM(&theVm, reinterpret_cast<void**>(&env), &args);
    if (result != JNI_OK) {
        theVm = nullptr;
        throw std::runtime_error("JNI_CreateJavaVM failed with " + std::to_string(result));
    }
}

void destroyJavaVm() {
    if (theVm != nullptr) {
        theVm->DestroyJavaVM();
        theVm = nullptr;
    }
}

JavaVM* javaVm() {
    return theVm;
}

JNIEnv* jniEnv() {
    JNIEnv* env = nullptr;
    if (theVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_21) == JNI_EDETACHED) {
        theVm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr);
    }
    return env;
}

ScopedJniThread::ScopedJniThread() : env_(nullptr) {
    if (theVm->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) != JNI_OK) {
        throw std::runtime_error("cannot attach the thread to the Java virtual machine");
    }
}

ScopedJniThread::~ScopedJniThread() {
    theVm->DetachCurrentThread();
}

std::string takePendingException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (thrown == nullptr) {
        return {};
    }
    env->ExceptionClear();
    jclass thrownClass = env->GetObjectClass(thrown);
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getName = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
    auto name = static_cast<jstring>(env->CallObjectMethod(thrownClass, getName));
    if (env->ExceptionCheck()) {
        throw std::runtime_error("cannot read the name of a Java exception's class");
    }
    const char* chars = env->GetStringUTFChars(name, nullptr);
    std::string result(chars);
    env->ReleaseStringUTFChars(name, chars);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(thrownClass);
    env->DeleteLocalRef(thrown);
    return result;
}

LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : env_(env) {
    if (env_->PushLocalFrame(capacity) != JNI_OK) {
        throw std::runtime_error("cannot push a JNI local frame");
    }
}

LocalFrame::~LocalFrame() {
    env_->PopLocalFrame(nullptr);
}

}  // namespace harlix::testing
