#pragma once

#include <jni.h>

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

// A Java virtual machine of the test's own, for tests that run where no real
// one can (the thread-sanitizer build): it attaches threads, hands out global
// references, and records the void methods called on its objects. The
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

void waitForCalls(std::size_t count);
std::vector<Call> calls();
// Global references made and not deleted.
long liveGlobalRefs();
// A Java object of the test.
jobject newObject();

}  // namespace fake_java
