#pragma once

#include <jni.h>

#include <string>
#include <vector>

// The Java side of the driver tests: a recording driver object
// (com.harlix.audio_interface.doc.RecordingAudioInterfaceDriver) and the
// natives called as Java calls them.
namespace harlix::testing::driver {

class JavaDriver {
public:
    // Throws from report number throwingReport and holds report number
    // heldReport until released (both from 1; 0 for none).
    explicit JavaDriver(JNIEnv* env, int throwingReport = 0, int heldReport = 0);
    ~JavaDriver();
    JavaDriver(const JavaDriver&) = delete;
    JavaDriver& operator=(const JavaDriver&) = delete;

    // startNative, keeping the handle in mNativeHandle as Java's start does.
    jlong start(const std::string& identifier);
    // stopNative of the handle kept, on the calling thread's environment.
    void stop(JNIEnv* env);
    void setSampleRate(double hz);
    jlong handle() const;

    // Waits (10 seconds at most) until count rates have been reported.
    bool awaitRates(int count);
    std::vector<double> rates();
    // Per report.
    std::vector<bool> onNotificationThread();
    std::vector<bool> onDaemonThread();
    std::vector<bool> threadAlive();
    bool awaitHeldReport();
    void releaseHeldReport();

    jobject object() const { return mObject; }

private:
    std::vector<bool> booleans(const char* method);

    JNIEnv* mEnv;
    jobject mObject;
};

// Registers the natives of the recording driver class; once per process.
void registerTestNatives(JNIEnv* env);

// Collects what Java writes to System.err while it lives.
class JavaErrorCapture {
public:
    explicit JavaErrorCapture(JNIEnv* env);
    ~JavaErrorCapture();
    JavaErrorCapture(const JavaErrorCapture&) = delete;
    JavaErrorCapture& operator=(const JavaErrorCapture&) = delete;

    std::string text();

private:
    JNIEnv* mEnv;
    jclass mSystem;
    jobject mSavedError;
    jobject mBuffer;
};

}  // namespace harlix::testing::driver
