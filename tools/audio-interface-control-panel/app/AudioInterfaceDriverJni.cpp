// The native side of com.harlix.audio_interface.doc.AudioInterfaceDriver. The
// Java object keeps the native driver's address in its field mNativeHandle;
// nothing but a Java exception leaves these functions.

#include <exception>
#include <string>

#include "base/core/Exceptions.h"
#include "com_harlix_audio_interface_doc_AudioInterfaceDriver.h"
#include "tools/audio-interface-control-panel/app/AudioInterfaceDriverImpl.h"
#include "windowing-system/graphics/core/JavaStringHelpers.h"

namespace {

void throwIllegalState(JNIEnv* env, const std::string& message) {
    jclass exceptionClass = env->FindClass("java/lang/IllegalStateException");
    if (exceptionClass != nullptr) {
        env->ThrowNew(exceptionClass, message.c_str());
        env->DeleteLocalRef(exceptionClass);
    }
}

// The driver whose address the Java object holds; null when it holds none or
// the field cannot be read (its Java error is then pending).
AudioInterfaceDriverImpl* driverOf(JNIEnv* env, jobject self) {
    jclass driverClass = env->GetObjectClass(self);
    jfieldID handle = env->GetFieldID(driverClass, "mNativeHandle", "J");
    env->DeleteLocalRef(driverClass);
    return handle != nullptr ? reinterpret_cast<AudioInterfaceDriverImpl*>(env->GetLongField(self, handle))
                             : nullptr;
}

// Runs the call, turning what it throws into a Java exception whose message
// begins with the context.
template <class Call>
void throwingToJava(JNIEnv* env, const std::string& context, Call call) {
    try {
        call();
    } catch (const JavaErrorPending&) {
    } catch (const base::core::Exception& error) {
        throwIllegalState(env, context + error.getMessage().getStdString());
    } catch (const std::exception& error) {
        throwIllegalState(env, context + error.what());
    }
}

// Runs the call on the Java object's driver.
template <class Call>
void callDriver(JNIEnv* env, jobject self, Call call) {
    throwingToJava(env, "", [&] {
        if (AudioInterfaceDriverImpl* driver = driverOf(env, self)) {
            call(*driver);
        }
    });
}

}  // namespace

JNIEXPORT jlong JNICALL Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_startNative(
        JNIEnv* env, jobject self, jstring deviceIdentifier) {
    jlong handle = 0;
    throwingToJava(env, "Could not start the audio interface driver: ", [&] {
        const JavaStringToStringHelper identifier(env, deviceIdentifier);
        handle = reinterpret_cast<jlong>(createAudioInterfaceDriverImpl(env, self, identifier.value));
    });
    return handle;
}

JNIEXPORT void JNICALL Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_stopNative(JNIEnv* env,
                                                                                            jobject,
                                                                                            jlong handle) {
    throwingToJava(env, "Could not stop the audio interface driver: ", [handle] {
        if (auto* driver = reinterpret_cast<AudioInterfaceDriverImpl*>(handle)) {
            driver->stopAndDelete();
        }
    });
}

JNIEXPORT void JNICALL Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_setSampleRateNative(
        JNIEnv* env, jobject self, jdouble hz) {
    callDriver(env, self, [hz](AudioInterfaceDriverImpl& driver) { driver.setSampleRate(hz); });
}

JNIEXPORT void JNICALL Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_setBufferSizeNative(
        JNIEnv* env, jobject self, jint size) {
    callDriver(env, self, [size](AudioInterfaceDriverImpl& driver) {
        driver.setBufferSize(static_cast<unsigned int>(size));
    });
}

JNIEXPORT void JNICALL Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_setNumberOfUsbIrpsNative(
        JNIEnv* env, jobject self, jint count) {
    callDriver(env, self, [count](AudioInterfaceDriverImpl& driver) {
        driver.setNumberOfUsbIrps(static_cast<unsigned int>(count));
    });
}
