#include "DriverJava.h"

#include <stdexcept>

#include "com_harlix_audio_interface_doc_AudioInterfaceDriver.h"
#include "standin/CoreAudioControl.h"

namespace harlix::testing::driver {

namespace {

constexpr const char* RECORDER_CLASS = "com/harlix/audio_interface/doc/RecordingAudioInterfaceDriver";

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
    jclass driverClass = env->FindClass("com/harlix/audio_interface/doc/AudioInterfaceDriver");
    jfieldID field = env->GetFieldID(driverClass, "mNativeHandle", "J");
    env->DeleteLocalRef(driverClass);
    check(env);
    return field;
}

jboolean callerIsNotificationThread(JNIEnv*, jclass) {
    return standin::coreaudio::isNotificationThread();
}

}  // namespace

void registerTestNatives(JNIEnv* env) {
    jclass recorder = env->FindClass(RECORDER_CLASS);
    check(env);
    JNINativeMethod natives[] = {{const_cast<char*>("callerIsNotificationThread"), const_cast<char*>("()Z"),
                                  reinterpret_cast<void*>(&callerIsNotificationThread)}};
    env->RegisterNatives(recorder, natives, 1);
    env->DeleteLocalRef(recorder);
    check(env);
}

JavaDriver::JavaDriver(JNIEnv* env, int throwingReport, int heldReport) : mEnv(env) {
    jclass recorder = env->FindClass(RECORDER_CLASS);
    check(env);
    jobject local = env->NewObject(recorder, env->GetMethodID(recorder, "<init>", "(II)V"), throwingReport,
                                   heldReport);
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
    const jlong handle =
            Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_startNative(mEnv, mObject, text);
    mEnv->DeleteLocalRef(text);
    check(mEnv);
    mEnv->SetLongField(mObject, handleField(mEnv), handle);
    return handle;
}

void JavaDriver::stop(JNIEnv* env) {
    const jfieldID field = handleField(env);
    const jlong handle = env->GetLongField(mObject, field);
    env->SetLongField(mObject, field, 0);
    Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_stopNative(env, mObject, handle);
}

void JavaDriver::setSampleRate(double hz) {
    Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_setSampleRateNative(mEnv, mObject, hz);
    check(mEnv);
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
