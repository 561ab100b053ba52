#include "DriverJava.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "com_harlix_audio_interface_doc_AudioInterfaceDriver.h"
#include "standin/CoreAudioControl.h"
#include "threads/BoundedWaits.h"

namespace harlix::testing::driver {

namespace {

constexpr const char* DRIVER_CLASS = "com/harlix/audio_interface/doc/AudioInterfaceDriver";
constexpr const char* RECORDER_CLASS = "com/harlix/audio_interface/doc/RecordingAudioInterfaceDriver";
constexpr std::chrono::seconds COLLECTION_TIMEOUT{10};

void check(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        throw std::runtime_error("a Java call of the test failed");
    }
}

jmethodID method(JNIEnv* env, jobject object, const char* name, const char* signature) {
    jclass objectClass = env->GetObjectClass(object);
    jmethodID found = env->GetMethodID(objectClass, name, signature);
    env->DeleteLocalRef(objectClass);
    check(env);
    return found;
}

jfieldID handleField(JNIEnv* env) {
    jclass driverClass = env->FindClass(DRIVER_CLASS);
    jfieldID field = env->GetFieldID(driverClass, "mNativeHandle", "J");
    env->DeleteLocalRef(driverClass);
    check(env);
    return field;
}

jboolean callerIsNotificationThread(JNIEnv*, jclass) {
    return standin::coreaudio::isNotificationThread();
}

std::function<void()>& setterHold() {
    static std::function<void()> hold;
    return hold;
}

// Where Java's setters pass once they have taken the handle under their lock:
// the test's hold, if any.
void holdSetterPastCheck(JNIEnv*, jclass) {
    if (setterHold()) {
        setterHold()();
    }
}

template <std::size_t count>
void registerNatives(JNIEnv* env, const char* className, const JNINativeMethod (&natives)[count]) {
    jclass boundClass = env->FindClass(className);
    check(env);
    env->RegisterNatives(boundClass, natives, count);
    env->DeleteLocalRef(boundClass);
    check(env);
}

JNINativeMethod native(const char* name, const char* signature, void* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

// A static method of the recording driver class with a thread argument.
template <class Result, class Call>
Result withThread(JNIEnv* env, jobject thread, const char* name, const char* signature, Call call) {
    jclass recorder = env->FindClass(RECORDER_CLASS);
    check(env);
    const jmethodID method = env->GetStaticMethodID(recorder, name, signature);
    check(env);
    const Result result = call(recorder, method, thread);
    env->DeleteLocalRef(recorder);
    check(env);
    return result;
}

}  // namespace

void registerTestNatives(JNIEnv* env) {
    registerNatives(
            env, DRIVER_CLASS,
            {native("startNative", "(Ljava/lang/String;)J",
                    reinterpret_cast<void*>(
                            &Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_startNative)),
             native("stopNative", "(J)V",
                    reinterpret_cast<void*>(
                            &Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_stopNative)),
             native("setSampleRateNative", "(JD)V",
                    reinterpret_cast<void*>(
                            &Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_setSampleRateNative)),
             native("setBufferSizeNative", "(JI)V",
                    reinterpret_cast<void*>(
                            &Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_setBufferSizeNative)),
             native("setNumberOfUsbIrpsNative", "(JI)V",
                    reinterpret_cast<void*>(
                            &Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_setNumberOfUsbIrpsNative))});
    registerNatives(env, RECORDER_CLASS,
                    {native("callerIsNotificationThread", "()Z",
                            reinterpret_cast<void*>(&callerIsNotificationThread)),
                     native("holdSetterPastCheck", "()V", reinterpret_cast<void*>(&holdSetterPastCheck))});
}

void holdSetters(std::function<void()> hold) {
    setterHold() = std::move(hold);
}

std::string settledState(JNIEnv* env, jobject thread) {
    auto state = withThread<jstring>(
            env, thread, "settledState", "(Ljava/lang/Thread;)Ljava/lang/String;",
            [env](jclass recorder, jmethodID method, jobject argument) {
                return static_cast<jstring>(env->CallStaticObjectMethod(recorder, method, argument));
            });
    const char* chars = env->GetStringUTFChars(state, nullptr);
    std::string result(chars);
    env->ReleaseStringUTFChars(state, chars);
    env->DeleteLocalRef(state);
    return result;
}

bool awaitEnd(JNIEnv* env, jobject thread) {
    return withThread<jboolean>(env, thread, "awaitEnd", "(Ljava/lang/Thread;)Z",
                                [env](jclass recorder, jmethodID method, jobject argument) {
                                    return env->CallStaticBooleanMethod(recorder, method, argument);
                                });
}

bool awaitCollected(JNIEnv* env, jweak object) {
    jclass system = env->FindClass("java/lang/System");
    const jmethodID gc = env->GetStaticMethodID(system, "gc", "()V");
    check(env);
    const auto deadline = std::chrono::steady_clock::now() + COLLECTION_TIMEOUT;
    bool collected = false;
    while (!(collected = env->IsSameObject(object, nullptr)) && std::chrono::steady_clock::now() < deadline) {
        env->CallStaticVoidMethod(system, gc);
        check(env);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    env->DeleteLocalRef(system);
    return collected;
}

JavaDriver::JavaDriver(JNIEnv* env, ReportActions actions) : mEnv(env) {
    jclass recorder = env->FindClass(RECORDER_CLASS);
    check(env);
    jobject local = env->NewObject(recorder, env->GetMethodID(recorder, "<init>", "(IIII)V"),
                                   actions.throwing, actions.held, actions.stopping, actions.exiting);
    check(env);
    mObject = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    env->DeleteLocalRef(recorder);
}

JavaDriver::~JavaDriver() {
    mEnv->DeleteGlobalRef(mObject);
}

jlong JavaDriver::start(const std::string& identifier) {
    jstring text = mEnv->NewStringUTF(identifier.c_str());
    mEnv->CallVoidMethod(mObject, method(mEnv, mObject, "start", "(Ljava/lang/String;)V"), text);
    mEnv->DeleteLocalRef(text);
    check(mEnv);
    return handle();
}

void JavaDriver::stop(JNIEnv* env) {
    withinBound("the driver to stop",
                [&] { env->CallVoidMethod(mObject, method(env, mObject, "stop", "()V")); });
    check(env);
}

void JavaDriver::setSampleRate(double hz) {
    mEnv->CallVoidMethod(mObject, method(mEnv, mObject, "setSampleRate", "(D)V"), hz);
    check(mEnv);
}

jobject JavaDriver::stopInBackground() {
    jobject thread = mEnv->CallObjectMethod(
            mObject, method(mEnv, mObject, "stopInBackground", "()Ljava/lang/Thread;"));
    check(mEnv);
    return thread;
}

jobject JavaDriver::setSampleRateInBackground(double hz) {
    jobject thread = mEnv->CallObjectMethod(
            mObject, method(mEnv, mObject, "setSampleRateInBackground", "(D)Ljava/lang/Thread;"), hz);
    check(mEnv);
    return thread;
}

jlong JavaDriver::handle() const {
    return mEnv->GetLongField(mObject, handleField(mEnv));
}

bool JavaDriver::awaitRates(int count) {
    const bool reached = mEnv->CallBooleanMethod(mObject, method(mEnv, mObject, "awaitSampleRates", "(IJ)Z"),
                                                 count, jlong{10000});
    check(mEnv);
    return reached;
}

std::vector<double> JavaDriver::rates() {
    jobject list =
            mEnv->CallObjectMethod(mObject, method(mEnv, mObject, "sampleRates", "()Ljava/util/List;"));
    check(mEnv);
    const jint size = mEnv->CallIntMethod(list, method(mEnv, list, "size", "()I"));
    check(mEnv);
    std::vector<double> rates;
    for (jint i = 0; i < size; ++i) {
        jobject rate = mEnv->CallObjectMethod(list, method(mEnv, list, "get", "(I)Ljava/lang/Object;"), i);
        check(mEnv);
        rates.push_back(mEnv->CallDoubleMethod(rate, method(mEnv, rate, "doubleValue", "()D")));
        check(mEnv);
        mEnv->DeleteLocalRef(rate);
    }
    mEnv->DeleteLocalRef(list);
    return rates;
}

std::vector<bool> JavaDriver::booleans(const char* name) {
    auto array =
            static_cast<jbooleanArray>(mEnv->CallObjectMethod(mObject, method(mEnv, mObject, name, "()[Z")));
    check(mEnv);
    std::vector<jboolean> values(static_cast<size_t>(mEnv->GetArrayLength(array)));
    mEnv->GetBooleanArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    mEnv->DeleteLocalRef(array);
    return {values.begin(), values.end()};
}

std::vector<bool> JavaDriver::onNotificationThread() {
    return booleans("onNotificationThread");
}

std::vector<bool> JavaDriver::onDaemonThread() {
    return booleans("onDaemonThread");
}

std::vector<bool> JavaDriver::threadAlive() {
    return booleans("threadAlive");
}

bool JavaDriver::awaitHeldReport() {
    const bool entered = mEnv->CallBooleanMethod(mObject, method(mEnv, mObject, "awaitHeldReport", "()Z"));
    check(mEnv);
    return entered;
}

void JavaDriver::releaseHeldReport() {
    mEnv->CallVoidMethod(mObject, method(mEnv, mObject, "releaseHeldReport", "()V"));
    check(mEnv);
}

JavaErrorCapture::JavaErrorCapture(JNIEnv* env) : mEnv(env) {
    mSystem = static_cast<jclass>(env->NewGlobalRef(env->FindClass("java/lang/System")));
    jobject saved = env->GetStaticObjectField(mSystem,
                                              env->GetStaticFieldID(mSystem, "err", "Ljava/io/PrintStream;"));
    mSavedError = env->NewGlobalRef(saved);
    jclass bufferClass = env->FindClass("java/io/ByteArrayOutputStream");
    jobject buffer = env->NewObject(bufferClass, env->GetMethodID(bufferClass, "<init>", "()V"));
    mBuffer = env->NewGlobalRef(buffer);
    jclass printClass = env->FindClass("java/io/PrintStream");
    jobject print = env->NewObject(
            printClass, env->GetMethodID(printClass, "<init>", "(Ljava/io/OutputStream;Z)V"), buffer, true);
    env->CallStaticVoidMethod(mSystem, env->GetStaticMethodID(mSystem, "setErr", "(Ljava/io/PrintStream;)V"),
                              print);
    check(env);
}

JavaErrorCapture::~JavaErrorCapture() {
    mEnv->CallStaticVoidMethod(
            mSystem, mEnv->GetStaticMethodID(mSystem, "setErr", "(Ljava/io/PrintStream;)V"), mSavedError);
    mEnv->ExceptionCheck();
    mEnv->DeleteGlobalRef(mBuffer);
    mEnv->DeleteGlobalRef(mSavedError);
    mEnv->DeleteGlobalRef(mSystem);
}

std::string JavaErrorCapture::text() {
    auto text = static_cast<jstring>(
            mEnv->CallObjectMethod(mBuffer, method(mEnv, mBuffer, "toString", "()Ljava/lang/String;")));
    check(mEnv);
    const char* chars = mEnv->GetStringUTFChars(text, nullptr);
    std::string result(chars);
    mEnv->ReleaseStringUTFChars(text, chars);
    mEnv->DeleteLocalRef(text);
    return result;
}

}  // namespace harlix::testing::driver
