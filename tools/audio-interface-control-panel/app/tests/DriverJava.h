#pragma once

#include <jni.h>

#include <functional>
#include <string>
#include <vector>

// The Java side of the driver tests: a recording driver object
// (com.harlix.audio_interface.doc.RecordingAudioInterfaceDriver), driven
// through the Java methods of AudioInterfaceDriver, whose natives are the
// test binary's own.
namespace harlix::testing::driver {

// What the recording driver does in its reports, numbered from 1; 0 for none.
struct ReportActions {
    // Throws from this report.
    int throwing = 0;
    // Holds this report until released.
    int held = 0;
    // Stops the driver from this report.
    int stopping = 0;
    // Ends the process with System.exit(0) from this report, after the stop
    // when both are this report.
    int exiting = 0;
};

class JavaDriver {
public:
    explicit JavaDriver(JNIEnv* env, ReportActions actions = {});
    ~JavaDriver();
    JavaDriver(const JavaDriver&) = delete;
    JavaDriver& operator=(const JavaDriver&) = delete;

    // Java's start; returns the handle it keeps in mNativeHandle.
    jlong start(const std::string& identifier);
    // Java's stop on the calling thread's environment, within the bound of the tests' waits.
    void stop(JNIEnv* env);
    void setSampleRate(double hz);
    jlong handle() const;
    // Java's stop and setSampleRate, each on a Java thread of its own, which is returned.
    jobject stopInBackground();
    jobject setSampleRateInBackground(double hz);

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

// The state of a Java thread once it waits for something or has ended
// ("WAITING", "TERMINATED"...), "RUNNABLE" when it still ran after 10 seconds.
std::string settledState(JNIEnv* env, jobject thread);
// Whether the Java thread ended within 10 seconds.
bool awaitEnd(JNIEnv* env, jobject thread);
// Whether the object that the weak reference names was collected within
// 10 seconds of collections: then nothing holds it, no native code either.
bool awaitCollected(JNIEnv* env, jweak object);

// Runs the hold in Java's setters once they have taken the driver's handle
// under their lock, before the native call, on the Java side where the handle
// is read; none when empty. Set while no setter runs.
void holdSetters(std::function<void()> hold);

// Binds the natives of AudioInterfaceDriver to the test binary's own JNI
// functions, and those of the recording driver class; once per process.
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
