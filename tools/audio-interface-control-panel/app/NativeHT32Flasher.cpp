// The native side of com.harlix.audio_interface.kelvo.ht32.NativeHT32Flasher.
// Errors become result codes and log lines; nothing but a Java exception
// raised by Java itself leaves these functions.

#include <span>
#include <stdexcept>

#include "base/core/Log.h"
#include "base/core/StringBuilder.h"
#include "com_harlix_audio_interface_kelvo_ht32_NativeHT32Flasher.h"
#include "tools/audio-interface-control-panel/app/Ht32Flash.h"

namespace {

enum ResultCode : jint {
    SUCCESS = 0,
    FIRMWARE_ERROR = 1,
    UNKNOWN_ERROR = 2,
    IO_ERROR = 3,
    DEVICE_NOT_FOUND = 4,
    VERIFICATION_ERROR = 5,
};

// The elements of the image array, released without copying back.
class ImageElements {
public:
    ImageElements(JNIEnv* env, jbyteArray image) : mEnv(env), mImage(image) {
        if (image == nullptr) {
            throw std::invalid_argument("Firmware image is null");
        }
        mElements = env->GetByteArrayElements(image, nullptr);
        if (mElements == nullptr) {
            throw std::runtime_error("Could not access the firmware image");
        }
        mSize = static_cast<size_t>(env->GetArrayLength(image));
    }
    ~ImageElements() { mEnv->ReleaseByteArrayElements(mImage, mElements, JNI_ABORT); }
    ImageElements(const ImageElements&) = delete;
    ImageElements& operator=(const ImageElements&) = delete;

    std::span<const uint8_t> bytes() const { return {reinterpret_cast<const uint8_t*>(mElements), mSize}; }

private:
    JNIEnv* mEnv;
    jbyteArray mImage;
    jbyte* mElements = nullptr;
    size_t mSize = 0;
};

// Calls accept(double) of the Java progress object until it throws; its
// exception stays pending and no further progress is reported.
class JavaProgress {
public:
    JavaProgress(JNIEnv* env, jobject progress) : mEnv(env), mProgress(progress) {
        jclass progressClass = env->GetObjectClass(progress);
        mAccept = env->GetMethodID(progressClass, "accept", "(D)V");
        env->DeleteLocalRef(progressClass);
        if (mAccept == nullptr) {
            // The lookup left a NoSuchMethodError pending, which Java would
            // throw in place of the result code: the log line tells instead.
            env->ExceptionClear();
            throw std::invalid_argument("Progress object has no method accept(double)");
        }
    }

    void operator()(float fraction) {
        if (mThrew) {
            return;
        }
        mEnv->CallVoidMethod(mProgress, mAccept, static_cast<jdouble>(fraction));
        mThrew = mEnv->ExceptionCheck();
    }

private:
    JNIEnv* mEnv;
    jobject mProgress;
    jmethodID mAccept = nullptr;
    bool mThrew = false;
};

jint report(ResultCode code, const char* prefix, const char* message) {
    base::core::StringBuilder line(prefix);
    line + message;
    base::core::logError(line);
    return code;
}

}  // namespace

JNIEXPORT jint JNICALL Java_com_harlix_audio_1interface_kelvo_ht32_NativeHT32Flasher_flashImpl(
        JNIEnv* env, jclass, jbyteArray image, jobject progress) {
    try {
        const ImageElements elements(env, image);
        ht32::ProgressCallback callback;
        if (progress != nullptr) {
            callback = [javaProgress = JavaProgress(env, progress)](float fraction) mutable {
                javaProgress(fraction);
            };
        }
        ht32::flash(elements.bytes(), callback);
        return SUCCESS;
    } catch (const ht32::VerificationError& error) {
        return report(VERIFICATION_ERROR, "Verification error: ", error.what());
    } catch (const ht32::DeviceNotFoundError& error) {
        return report(DEVICE_NOT_FOUND, "Device not found: ", error.what());
    } catch (const ht32::IoError& error) {
        return report(IO_ERROR, "IO error: ", error.what());
    } catch (const ht32::Error& error) {
        return report(FIRMWARE_ERROR, "Error: ", error.what());
    } catch (const std::exception& error) {
        return report(UNKNOWN_ERROR, "Unknown error: ", error.what());
    } catch (...) {
        return report(UNKNOWN_ERROR, "Unknown error: ", "not a standard exception");
    }
}

JNIEXPORT jint JNICALL
Java_com_harlix_audio_1interface_kelvo_ht32_NativeHT32Flasher_getFirmwareVersionImpl(JNIEnv*, jclass) {
    try {
        return ht32::getFirmwareVersion();
    } catch (...) {
        base::core::logError("Failed to read HT32 firmware version");
        return -1;
    }
}
