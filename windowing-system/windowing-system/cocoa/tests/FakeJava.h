#pragma once

#include <jni.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

// A Java virtual machine of the test's own, for tests that run where no real
// one can (the sanitizer builds): it attaches threads, hands out global
// references, records the void methods called on its objects, and keeps the
// exception that native code throws pending for the calling thread. The
// JavaNativeFoundation stand-in finds it through JNI_GetCreatedJavaVMs, which
// the test binary exports.
namespace fake_java {

struct Call {
    std::string method;
    std::thread::id thread;
    // The fourth argument as a boolean (handlePaintEvent's initial paint).
    bool fourthFlag;
};

JNIEnv* env();
// Attaches the calling thread, as a Java thread calling natives would be.
void attachCurrentThread();

// Whether, within the time given, at least `count` calls were recorded.
[[nodiscard]] bool waitForCalls(std::size_t count, std::chrono::milliseconds time);
std::vector<Call> calls();
// Global references made and not deleted.
long liveGlobalRefs();
// A Java object of the test.
jobject newObject();
// The message of the exception pending for the calling thread, which is
// cleared; empty when none is.
std::string takePendingException();

}  // namespace fake_java
