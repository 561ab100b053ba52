#pragma once

#include <jni.h>

#include "base/core/Exceptions.h"
#include "base/core/String.h"

// The native side of one Java driver object
// (com.harlix.audio_interface.doc.AudioInterfaceDriver), independent of the
// platform: it keeps the Java object and calls it back from whichever thread
// the platform reports on.
class AudioInterfaceDriverImpl {
public:
    AudioInterfaceDriverImpl(const AudioInterfaceDriverImpl&) = delete;
    AudioInterfaceDriverImpl& operator=(const AudioInterfaceDriverImpl&) = delete;

    // Stops the driver and frees it, once its threads have ended. Called from
    // inside one of the driver's own reports to Java, it cannot wait for
    // them (the report runs on one of them, or holds one up): it then asks
    // them to stop and returns at once, and the driver frees itself once the
    // report is over.
    virtual void stopAndDelete() = 0;

    virtual void setSampleRate(double hz) = 0;
    virtual void setBufferSize(unsigned int size) = 0;
    virtual void setNumberOfUsbIrps(unsigned int count) = 0;

protected:
    // Looks the callbacks up on the Java object's class; throws
    // JavaErrorPending when one is missing.
    AudioInterfaceDriverImpl(JNIEnv* env, jobject javaDriver);
    // Gives up the Java object, from whichever thread the driver ends on.
    virtual ~AudioInterfaceDriverImpl();

    // How a thread that the Java virtual machine does not know yet is attached.
    enum class Attachment {
        // Until it detaches itself.
        temporary,
        // For good, as a daemon thread, so that it never holds up the end of the machine.
        daemon,
    };

    // The environment of the calling thread, attaching the thread when it is
    // detached; attachedNow tells whether this call attached it. Null when
    // the machine refuses the thread.
    JNIEnv* obtainEnvironment(Attachment attachment, bool& attachedNow) const;
    void detachCurrentThread() const;

    // Reports a sample rate to Java on the calling thread. Nothing above this
    // thread could handle what the Java method throws, so it is described and
    // cleared here.
    void notifySampleRateChange(JNIEnv* env, double hz) const;
    // Whether the calling thread is inside one of this driver's reports.
    bool isReportingOnThisThread() const;

private:
    JavaVM* mJavaVm = nullptr;
    jint mJniVersion = 0;
    jobject mJavaDriver = nullptr;
    jmethodID mSampleRateChanged = nullptr;
    // Looked up with the rest, but the platform never reports these two.
    jmethodID mBufferSizeChanged = nullptr;
    jmethodID mUsbIrpCountChanged = nullptr;
};

// A driver could not be made, and the Java error that says why is pending.
class JavaErrorPending : public base::core::RuntimeException {
public:
    JavaErrorPending() : RuntimeException("A Java error is pending") {}
    base::core::Exception* clone() const override { return new JavaErrorPending(*this); }
};

// A new driver for the Java object (the caller ends it with stopAndDelete)
// whose worker already runs; it looks for the device that the identifier names. Throws
// JavaErrorPending, or std::system_error when its thread cannot be started.
AudioInterfaceDriverImpl* createAudioInterfaceDriverImpl(JNIEnv* env, jobject javaDriver,
                                                         const base::core::String& deviceIdentifier);
