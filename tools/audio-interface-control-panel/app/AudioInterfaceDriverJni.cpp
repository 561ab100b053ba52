// The native side of com.harlix.audio_interface.doc.AudioInterfaceDriver. The
// Java object keeps the native driver's address and hands it to each call;
// nothing but a Java exception leaves these functions.

#include <exception>
#include <string>

#include "base/core/Debug.h"
#include "base/core/Exceptions.h"
#include "com_harlix_audio_interface_doc_AudioInterfaceDriver.h"
#include "tools/audio-interface-control-panel/app/AudioInterfaceDriverImpl.h"
#include "windowing-system/graphics/core/JavaExceptions.h"
#include "windowing-system/graphics/core/JavaStringHelpers.h"

namespace {

void throwIllegalState(JNIEnv* env, const std::string& message) {
    harlix::graphics::throwJavaException(env, "java/lang/IllegalStateException", message.c_str());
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
    } catch (const base::core::AssertionFailedException& error) {
        throwIllegalState(env, context + error.getMessage().getStdString());
    } catch (const std::exception& error) {
        throwIllegalState(env, context + error.what());
    } catch (...) {
        throwIllegalState(env, context + "an error of unknown kind");
    }
}

// Runs the call on the driver at the handle that Java took for it.
template <class Call>
void callDriver(JNIEnv* env, jlong handle, Call call) {
    throwingToJava(env, "", [handle, &call] {
        if (auto* driver = reinterpret_cast<AudioInterfaceDriverImpl*>(handle)) {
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
        JNIEnv* env, jobject, jlong handle, jdouble hz) {
    callDriver(env, handle, [hz](AudioInterfaceDriverImpl& driver) { driver.setSampleRate(hz); });
}

JNIEXPORT void JNICALL Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_setBufferSizeNative(
        JNIEnv* env, jobject, jlong handle, jint size) {
    callDriver(env, handle, [size](AudioInterfaceDriverImpl& driver) {
        driver.setBufferSize(static_cast<unsigned int>(size));
    });
}

JNIEXPORT void JNICALL Java_com_harlix_audio_1interface_doc_AudioInterfaceDriver_setNumberOfUsbIrpsNative(
        JNIEnv* env, jobject, jlong handle, jint count) {
    callDriver(env, handle, [count](AudioInterfaceDriverImpl& driver) {
        driver.setNumberOfUsbIrps(static_cast<unsigned int>(count));
    });
}
