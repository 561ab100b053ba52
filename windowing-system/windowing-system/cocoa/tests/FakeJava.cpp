/*
 * Builds a Java virtual machine out of static data by filling in JNI function tables by hand.
 * Native code finds fakeVm through JNI_GetCreatedJavaVMs, asks it for the environment and calls
 * through envFunctions. Recorded calls, method names and the count of global references gather in
 * one State under its mutex, while attachment and the pending exception belong to the thread.
 * Tests read the results through the functions at the end, where waitForCalls blocks until calls
 * made on other threads arrive.
 */
#include "FakeJava.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <utility>

namespace fake_java {

namespace {

struct State {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Call> calls;
    // Just the keys matter: map nodes do not move, so the address of a key can serve as a method
    // ID while other names are added.
    std::map<std::string, int> methods;
    long globalRefs = 0;
    int objects = 0;
};

State& state() {
    // Never deleted, so threads still running while static objects are destroyed can use it.
    static auto* theState = new State();
    return *theState;
}

thread_local bool attached = false;
// Empty while none is pending.
thread_local std::string pendingException;

// Objects, classes and methods are addresses that nothing reads.
char objects[64];

// The one class: its global references are kept for the process and not counted.
jclass theClass() {
    return reinterpret_cast<jclass>(&objects[0]);
}

jobject newGlobalRef(JNIEnv*, jobject object) {
    std::lock_guard<std::mutex> hold(state().lock);
    state().globalRefs += object != theClass() ? 1 : 0;
    return object;
}

void deleteGlobalRef(JNIEnv*, jobject object) {
    std::lock_guard<std::mutex> hold(state().lock);
    state().globalRefs -= object != theClass() ? 1 : 0;
}

void deleteLocalRef(JNIEnv*, jobject) {}

jclass findClass(JNIEnv*, const char*) {
    return theClass();
}

jmethodID getMethodID(JNIEnv*, jclass, const char* name, const char*) {
    std::lock_guard<std::mutex> hold(state().lock);
    // A name already present gives its existing entry, so methods that differ only in class or
    // signature share an ID.
    auto method = state().methods.emplace(name, 0).first;
    return reinterpret_cast<jmethodID>(const_cast<std::string*>(&method->first));
}

void callVoidMethodA(JNIEnv*, jobject, jmethodID method, const jvalue* arguments) {
    const std::string& name = *reinterpret_cast<const std::string*>(method);
    // The name is tested first, since other methods may pass fewer than four arguments.
    const bool flag = name == "handlePaintEvent" && arguments[3].z == JNI_TRUE;
    std::lock_guard<std::mutex> hold(state().lock);
    state().calls.push_back({name, std::this_thread::get_id(), flag});
    state().changed.notify_all();
}

jint throwNew(JNIEnv*, jclass, const char* message) {
    // Empty text means that none is pending, so an exception without a message needs a placeholder
    // to be noticed.
    pendingException = message == nullptr || *message == '\0' ? "<no message>" : message;
    return JNI_OK;
}

jboolean exceptionCheck(JNIEnv*) {
    return pendingException.empty() ? JNI_FALSE : JNI_TRUE;
}

void exceptionDescribe(JNIEnv*) {}
void exceptionClear(JNIEnv*) {
    pendingException.clear();
}

jint getJavaVM(JNIEnv*, JavaVM** vm);

JNINativeInterface_ makeEnvFunctions() {
    // Entries not set below stay null, so native code that needs another JNI function crashes
    // until it is added here.
    JNINativeInterface_ functions{};
    functions.GetJavaVM = getJavaVM;
    functions.NewGlobalRef = newGlobalRef;
    functions.DeleteGlobalRef = deleteGlobalRef;
    functions.DeleteLocalRef = deleteLocalRef;
    functions.FindClass = findClass;
    functions.GetMethodID = getMethodID;
    functions.CallVoidMethodA = callVoidMethodA;
    functions.ThrowNew = throwNew;
    functions.ExceptionCheck = exceptionCheck;
    functions.ExceptionDescribe = exceptionDescribe;
    functions.ExceptionClear = exceptionClear;
    return functions;
}

const JNINativeInterface_ envFunctions = makeEnvFunctions();
// One environment serves all threads, because what differs between them is kept in the
// thread_local variables.
JNIEnv fakeEnv{&envFunctions};

jint getEnv(JavaVM*, void** env, jint) {
    *env = attached ? &fakeEnv : nullptr;
    return attached ? JNI_OK : JNI_EDETACHED;
}

jint attach(JavaVM*, void** env, void*) {
    attached = true;
    *env = &fakeEnv;
    return JNI_OK;
}

jint detach(JavaVM*) {
    attached = false;
    return JNI_OK;
}

JNIInvokeInterface_ makeVmFunctions() {
    JNIInvokeInterface_ functions{};
    functions.GetEnv = getEnv;
    functions.AttachCurrentThread = attach;
    functions.AttachCurrentThreadAsDaemon = attach;
    functions.DetachCurrentThread = detach;
    return functions;
}

const JNIInvokeInterface_ vmFunctions = makeVmFunctions();
JavaVM fakeVm{&vmFunctions};

jint getJavaVM(JNIEnv*, JavaVM** vm) {
    *vm = &fakeVm;
    return JNI_OK;
}

}  // namespace

JNIEnv* env() {
    return &fakeEnv;
}

void attachCurrentThread() {
    attached = true;
}

bool waitForCalls(std::size_t count, std::chrono::milliseconds time) {
    std::unique_lock<std::mutex> hold(state().lock);
    // The condition is tested before the first wait, so calls recorded earlier count too.
    return state().changed.wait_for(hold, time, [&] { return state().calls.size() >= count; });
}

std::vector<Call> calls() {
    std::lock_guard<std::mutex> hold(state().lock);
    return state().calls;
}

long liveGlobalRefs() {
    std::lock_guard<std::mutex> hold(state().lock);
    return state().globalRefs;
}

std::string takePendingException() {
    return std::exchange(pendingException, {});
}

jobject newObject() {
    std::lock_guard<std::mutex> hold(state().lock);
    // The remainder is taken before the addition, so indexes run from 1 to 63: the 64th object
    // shares index 1 with the first, and index 0 stays the class's.
    return reinterpret_cast<jobject>(&objects[1 + state().objects++ % 63]);
}

}  // namespace fake_java

extern "C" JNIEXPORT jint JNICALL JNI_GetCreatedJavaVMs(JavaVM** vms, jsize size, jsize* count) {
    if (size > 0) {
        vms[0] = &fake_java::fakeVm;
    }
    *count = 1;
    return JNI_OK;
}
