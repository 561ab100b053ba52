#pragma once

#include <jni.h>

namespace harlix::graphics {

// A JNI global reference held by a native object. It may be released on any
// thread, inside a command stream or not, so it keeps the virtual machine
// rather than an environment, which belongs to one thread.
class JavaGlobalReference {
public:
    JavaGlobalReference(JNIEnv* env, jobject object);
    ~JavaGlobalReference();
    JavaGlobalReference(const JavaGlobalReference&) = delete;
    JavaGlobalReference& operator=(const JavaGlobalReference&) = delete;

    jobject get() const { return reference; }
    // The environment of the calling thread; null when the thread is not attached.
    JNIEnv* currentEnv() const;

private:
    JavaVM* vm = nullptr;
    jobject reference;
};

}  // namespace harlix::graphics
