#include "tools/audio-interface-control-panel/app/AudioInterfaceDriverImpl.h"

#include <utility>

#include "tools/audio-interface-control-panel/app/UnjoinedWorkers.h"

namespace {

// The driver whose report to Java the calling thread is in, if any.
thread_local const AudioInterfaceDriverImpl* tReportingDriver = nullptr;

jmethodID callbackOf(JNIEnv* env, jclass driverClass, const char* name, const char* signature) {
    jmethodID method = env->GetMethodID(driverClass, name, signature);
    if (method == nullptr) {
        env->DeleteLocalRef(driverClass);
        throw JavaErrorPending();
    }
    return method;
}

}  // namespace

AudioInterfaceDriverImpl::AudioInterfaceDriverImpl(JNIEnv* env, jobject javaDriver) {
    if (env->GetJavaVM(&mJavaVm) != JNI_OK) {
        throw JavaErrorPending();
    }
    mJniVersion = env->GetVersion();
    jclass driverClass = env->GetObjectClass(javaDriver);
    mSampleRateChanged = callbackOf(env, driverClass, "notifySampleRateChangeFromNative", "(D)V");
    mBufferSizeChanged = callbackOf(env, driverClass, "notifyBufferSizeChangeFromNative", "(I)V");
    mUsbIrpCountChanged = callbackOf(env, driverClass, "notifyNumberOfUsbIrpsChangeFromNative", "(I)V");
    env->DeleteLocalRef(driverClass);
    mJavaDriver = env->NewGlobalRef(javaDriver);
    if (mJavaDriver == nullptr) {
        throw JavaErrorPending();
    }
}

AudioInterfaceDriverImpl::~AudioInterfaceDriverImpl() {
    bool attachedNow = false;
    if (JNIEnv* env = obtainEnvironment(Attachment::temporary, attachedNow)) {
        env->DeleteGlobalRef(mJavaDriver);
    }
    if (attachedNow) {
        detachCurrentThread();
    }
}

JNIEnv* AudioInterfaceDriverImpl::obtainEnvironment(Attachment attachment, bool& attachedNow) const {
    attachedNow = false;
    JNIEnv* env = nullptr;
    const jint status = mJavaVm->GetEnv(reinterpret_cast<void**>(&env), mJniVersion);
    if (status == JNI_OK) {
        return env;
    }
    if (status != JNI_EDETACHED) {
        return nullptr;
    }
    void** envOut = reinterpret_cast<void**>(&env);
    const jint attached = attachment == Attachment::daemon
                                  ? mJavaVm->AttachCurrentThreadAsDaemon(envOut, nullptr)
                                  : mJavaVm->AttachCurrentThread(envOut, nullptr);
    attachedNow = attached == JNI_OK;
    return attachedNow ? env : nullptr;
}

void AudioInterfaceDriverImpl::detachCurrentThread() const {
    mJavaVm->DetachCurrentThread();
}

void AudioInterfaceDriverImpl::notifySampleRateChange(JNIEnv* env, double hz) const {
    const AudioInterfaceDriverImpl* outer = std::exchange(tReportingDriver, this);
    env->CallVoidMethod(mJavaDriver, mSampleRateChanged, static_cast<jdouble>(hz));
    tReportingDriver = outer;
    unjoined_workers::reportReturned();
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
}

bool AudioInterfaceDriverImpl::isReportingOnThisThread() const {
    return tReportingDriver == this;
}
