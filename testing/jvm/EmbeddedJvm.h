#pragma once

#include <jni.h>

#include <string>
#include <vector>

// One Java virtual machine per test or benchmark process, created from libjvm.so
// through JNI_CreateJavaVM, so that C++ code can call exported Java_* functions
// with a real JNIEnv.
namespace harlix::testing {

// Creates the process's virtual machine with the given class path and extra
// options (for example "-Xcheck:jni"). Environment options of the Java tools
// (JAVA_TOOL_OPTIONS, _JAVA_OPTIONS) are cleared first so that they cannot
// change what runs. Throws std::runtime_error when the machine cannot be made.
void createJavaVm(const std::string& classPath, const std::vector<std::string>& options);

// Destroys the virtual machine made by createJavaVm (waits for non-daemon threads).
void destroyJavaVm();

JavaVM* javaVm();

// The JNI environment of the calling thread; a thread the machine does not know
// yet is attached as a daemon thread.
JNIEnv* jniEnv();

// Attaches the calling thread for its lifetime and detaches it at the end.
class ScopedJniThread {
public:
    ScopedJniThread();
    ~ScopedJniThread();
    ScopedJniThread(const ScopedJniThread&) = delete;
    ScopedJniThread& operator=(const ScopedJniThread&) = delete;
    JNIEnv* env() const { return env_; }

private:
    JNIEnv* env_;
};

// Clears the pending Java exception and returns its class name with dots
// ("java.lang.NullPointerException"), or an empty string when none is pending.
std::string takePendingException(JNIEnv* env);

// Runs every Java call made while it lives in its own local reference frame.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env, jint capacity = 64);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env_;
};

}  // namespace harlix::testing
